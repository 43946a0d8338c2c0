#pragma once

#include <cstdio>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

// Flushes the report written to `out` and says whether all of it went out.
// `file`, if given, is the C stream that `out` writes through, as std::cout
// writes through stdout: a write error may show only there, since glibc's
// fwrite can report a failed flush of a line-buffered stream as a success.
// Returns nothing when the report went out, and otherwise the line for
// standard error: "car_report: write error: <reason>\n", the reason being
// strerror(errno), or "car_report: write error\n" when errno is 0. Clear
// errno before the report, so that only its own writes can set it.
std::optional<std::string> flush_report(std::ostream& out, std::FILE* file = nullptr);

} // namespace app
