// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT

#include "app/flush_report.hpp"
#include "temp_file.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

using app::flush_report;

std::string write_error_line(int cause) {
    return std::string("car_report: write error: ") + std::strerror(cause) + '\n';
}

// A C stream for the report, on a file of the test's own; closed and
// removed at the end.
class FlushReport : public ::testing::Test {
protected:
    void SetUp() override {
        stream_ = std::fopen(file_.name().c_str(), "wb");
        ASSERT_NE(stream_, nullptr) << "cannot create " << file_.name();
        // Fully buffered, as standard output is on a file or a pipe.
        ASSERT_EQ(std::setvbuf(stream_, nullptr, _IOFBF, BUFSIZ), 0);
    }
    void TearDown() override {
        if (stream_ != nullptr) {
            std::clearerr(stream_);
            std::fclose(stream_);
        }
    }

    // Puts the stream's file descriptor on the file opened for reading, so
    // that its next write to the system fails, as on a read-only standard
    // output, with EBADF.
    void make_writes_fail() {
        const int read_only = open(file_.name().c_str(), O_RDONLY);
        ASSERT_NE(read_only, -1) << "cannot open " << file_.name();
        ASSERT_NE(dup2(read_only, fileno(stream_)), -1);
        close(read_only);
    }

    // The stream's error indicator set, as a write that failed on the way
    // leaves it; errno then holds that write's cause.
    void fail_a_write() {
        make_writes_fail();
        ASSERT_EQ(std::setvbuf(stream_, nullptr, _IONBF, 0), 0);
        EXPECT_EQ(std::fputc('x', stream_), EOF);
        ASSERT_NE(std::ferror(stream_), 0) << "a write to a file open for reading set no error";
    }

    unit::TempFile file_;
    std::FILE* stream_ = nullptr;
};

TEST_F(FlushReport, SaysNothingWhenEverythingWasWritten) {
    std::fputs("report\n", stream_);
    // A cause left over from earlier must not turn success into failure.
    errno = ENOSPC;
    EXPECT_EQ(flush_report(stream_), std::nullopt);
}

// A fully buffered stream fails only when the report is flushed at the end.
TEST_F(FlushReport, NamesTheCauseOfAFailedFinalFlush) {
    std::fputs("report\n", stream_);
    make_writes_fail();
    errno = 0;
    EXPECT_EQ(flush_report(stream_), write_error_line(EBADF));
}

// Unbuffered or line-buffered, it fails on the way; the final flush then has
// nothing left to write, and only the error indicator tells.
TEST_F(FlushReport, NamesTheCauseOfAWriteThatFailedOnTheWay) {
    fail_a_write();
    errno = ENOSPC;
    EXPECT_EQ(flush_report(stream_), write_error_line(ENOSPC));
}

// With no cause from the system, the line ends after "write error".
TEST_F(FlushReport, LeavesTheReasonOutWhenTheSystemGaveNone) {
    fail_a_write();
    errno = 0;
    EXPECT_EQ(flush_report(stream_), "car_report: write error\n");
}

} // namespace
