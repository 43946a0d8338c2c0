// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT
//
// A -Wsign-conversion fault: a signed value silently taken as unsigned.
unsigned sign_conversion_canary(int value) { return value; }
