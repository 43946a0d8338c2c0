// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace app {

// Flushes the report written to the C stream `file` and says whether all of
// it went out: a write that failed on the way, or the final flush, leaves
// the stream's error indicator set. Returns nothing when the report went
// out, and otherwise the line for standard error:
// "car_report: write error: <reason>\n", the reason being strerror(errno),
// or "car_report: write error\n" when errno is 0. Clear errno before the
// report, so that only its own writes can set it.
std::optional<std::string> flush_report(std::FILE* file);

} // namespace app
