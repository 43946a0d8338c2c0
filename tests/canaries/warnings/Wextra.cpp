// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT
//
// A -Wextra fault: an initializer that leaves a member out.
struct Point {
    int x;
    int y;
};

Point missing_field_canary() { return Point{1}; }
