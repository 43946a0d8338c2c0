// SPDX-FileCopyrightText: 2026 The car_report developers
// SPDX-License-Identifier: MIT
//
// A -Wshadow fault: the inner `value` hides the parameter. build.run-workflow
// also puts it into the run build, which must only warn.
int shadow_canary(int value) {
    int result = value;
    {
        const int value = result + 1;
        result = value;
    }
    return result;
}
