# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# CAR_REPORT_SANITIZE: every target built with AddressSanitizer (and its
# LeakSanitizer) and UndefinedBehaviorSanitizer, any finding fatal.
if(NOT CAR_REPORT_SANITIZE)
    return()
endif()
if(CAR_REPORT_RELEASE_BUILD)
    message(FATAL_ERROR "CAR_REPORT_SANITIZE and CAR_REPORT_RELEASE_BUILD cannot be combined: "
                        "the sanitizer runtimes are shared libraries")
endif()
set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
target_compile_options(car_report_build_settings INTERFACE ${sanitizer_flags})
target_link_options(car_report_build_settings INTERFACE ${sanitizer_flags})
