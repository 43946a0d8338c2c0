// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT

#include "app/flush_report.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace app {

std::optional<std::string> flush_report(std::FILE* file) {
    if (std::fflush(file) == 0 && std::ferror(file) == 0) {
        return std::nullopt;
    }
    // errno still holds the cause: the last write that failed set it, and
    // nothing since has changed it (a flush with nothing left to write sets
    // none).
    const int cause = errno;
    std::string line = "car_report: write error";
    if (cause != 0) {
        line += ": ";
        line += std::strerror(cause);
    }
    line += '\n';
    return line;
}

} // namespace app
