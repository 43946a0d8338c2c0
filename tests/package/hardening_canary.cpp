// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT
//
// Code that the release options must harden, whatever our own code does: a
// local array, which -fstack-protector-strong guards with a canary checked
// by __stack_chk_fail, and a copy into it whose length the compiler cannot
// know, which _FORTIFY_SOURCE turns into the C library's __memcpy_chk. It is
// built as our objects are, and linked into nothing.
#include <array>
#include <cstddef>
#include <cstring>

void hardening_canary(char* out, const char* in, std::size_t size);

void hardening_canary(char* out, const char* in, std::size_t size) {
    std::array<char, 64> buffer{};
    std::memcpy(buffer.data(), in, size);
    std::memcpy(out, buffer.data(), size);
}
