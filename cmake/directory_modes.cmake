# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# directories_as_installed(ROOT): gives ROOT and every folder under it the
# mode that CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS names (0755), which
# CPack passes on to its scripts: CMake makes folders through the umask, which
# a strict one (0077) narrows, so what ships would depend on the builder's.
function(directories_as_installed root)
    file(GLOB_RECURSE folders LIST_DIRECTORIES true "${root}/*")
    foreach(folder IN ITEMS "${root}" LISTS folders)
        if(IS_DIRECTORY "${folder}")
            file(CHMOD "${folder}" DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
        endif()
    endforeach()
endfunction()
