// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace unit {

// A path in the temporary folder, named after the running test so that
// tests run side by side do not meet; the file, if any, is removed with it.
class TempFile {
public:
    TempFile() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name holds a '/'.
        for (char& character : name) {
            if (character == '/') {
                character = '_';
            }
        }
        path_ = std::filesystem::temp_directory_path() / ("car_report_unit_" + name);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    TempFile(TempFile&&) = delete;
    TempFile& operator=(TempFile&&) = delete;
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    [[nodiscard]] std::string name() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

} // namespace unit
