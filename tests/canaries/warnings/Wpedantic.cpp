// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT
//
// A -Wpedantic fault: a zero-size array, which ISO C++ forbids.
struct Empty {
    int cells[0];
};

Empty pedantic_canary() { return {}; }
