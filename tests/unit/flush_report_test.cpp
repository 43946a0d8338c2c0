#include "app/flush_report.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ios>
#include <optional>
#include <sstream>
#include <string>

namespace {

using app::flush_report;

// Takes every write, but fails when flushed, the way a fully buffered
// standard output fails at the final flush; the failure sets errno.
class UnflushableBuffer : public std::stringbuf {
protected:
    int sync() override {
        errno = EPIPE;
        return -1;
    }
};

std::string write_error_line(int cause) {
    return std::string("car_report: write error: ") + std::strerror(cause) + '\n';
}

TEST(FlushReport, SaysNothingWhenEverythingWasWritten) {
    std::ostringstream out;
    out << "report\n";
    // A cause left over from earlier must not turn success into failure.
    errno = ENOSPC;
    EXPECT_EQ(flush_report(out), std::nullopt);
    EXPECT_EQ(out.str(), "report\n");
}

TEST(FlushReport, NamesTheCauseOfAFailedWrite) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    errno = ENOSPC;
    EXPECT_EQ(flush_report(out), write_error_line(ENOSPC));
}

TEST(FlushReport, NamesTheCauseOfAFailedFinalFlush) {
    UnflushableBuffer buffer;
    std::ostream out(&buffer);
    out << "report\n";
    errno = 0;
    EXPECT_EQ(flush_report(out), write_error_line(EPIPE));
}

// A C stream under the C++ one, open for reading alone, so that a write sets
// its error indicator; the file is removed at the end.
class FlushReportToCStream : public ::testing::Test {
protected:
    void SetUp() override {
        {
            const std::ofstream created(path_);
            ASSERT_TRUE(created) << "cannot create " << path_;
        }
        file_ = std::fopen(path_.string().c_str(), "r");
        ASSERT_NE(file_, nullptr) << "cannot open " << path_;
    }
    void TearDown() override {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
        std::filesystem::remove(path_);
    }

    std::FILE* file_ = nullptr;

private:
    std::filesystem::path path_ =
        std::filesystem::temp_directory_path() /
        ("flush_report_test_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(FlushReportToCStream, SaysNothingWhenNeitherStreamFailed) {
    std::ostringstream out;
    out << "report\n";
    EXPECT_EQ(flush_report(out, file_), std::nullopt);
}

// glibc's fwrite can report a failed flush of a line-buffered stream as a
// success, so the C++ stream above stays good: only the C stream knows.
TEST_F(FlushReportToCStream, NamesAFailureOnlyTheCStreamRecorded) {
    std::ostringstream out;
    out << "report\n";
    EXPECT_EQ(std::fputc('x', file_), EOF);
    ASSERT_NE(std::ferror(file_), 0) << "a write to a stream open for reading set no error";
    errno = ENOSPC;
    EXPECT_EQ(flush_report(out, file_), write_error_line(ENOSPC));
}

// With no cause from the system, the line ends after "write error".
TEST(FlushReport, LeavesTheReasonOutWhenTheSystemGaveNone) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    errno = 0;
    EXPECT_EQ(flush_report(out), "car_report: write error\n");
}

} // namespace
