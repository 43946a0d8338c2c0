// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT
//
// A -Wall fault: a variable that is never used.
void unused_variable_canary() { int unused = 0; }
