#include "app/flush_report.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace app {

std::optional<std::string> flush_report(std::ostream& out, std::FILE* file) {
    out.flush();
    const bool file_failed = file != nullptr && (std::fflush(file) != 0 || std::ferror(file) != 0);
    if (out && !file_failed) {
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
