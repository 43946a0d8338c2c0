// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT
//
// A -Wconversion fault: a floating-point value silently cut to an integer.
int conversion_canary(double value) { return value; }
