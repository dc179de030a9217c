# 64-bit Windows from Debian: the mingw-w64 cross compiler with posix threads. The libraries
# are looked up in the prefix of scripts/windows/build-deps (ORVANEL_WINDOWS_DEPS) and in the
# Qt for Windows (ORVANEL_WINDOWS_QT), each given as a cache or an environment variable;
# Qt's host tools (moc, rcc, uic) are Debian's own. Programs built here run under wine
# through scripts/windows/wine-run, for the build's own steps and for ctest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# -O2, the usual level for a shipped program: at -O3 GCC 12 warns falsely inside its own
# string code (-Wrestrict, -Wmaybe-uninitialized), and warnings are errors here.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")

foreach(name ORVANEL_WINDOWS_DEPS ORVANEL_WINDOWS_QT)
    if(NOT ${name} AND DEFINED ENV{${name}})
        set(${name} "$ENV{${name}}")
    endif()
    if(${name})
        set(${name} "${${name}}" CACHE PATH "" FORCE)
        # try_compile projects see the toolchain file but not this project's cache
        set(ENV{${name}} "${${name}}")
    endif()
endforeach()

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ORVANEL_WINDOWS_DEPS} ${ORVANEL_WINDOWS_QT})
list(APPEND CMAKE_PREFIX_PATH ${ORVANEL_WINDOWS_DEPS} ${ORVANEL_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the cross-built libraries' own files only, with what a static library
# needs of others.
set(ENV{PKG_CONFIG_LIBDIR} "${ORVANEL_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(PKG_CONFIG_ARGN --static)
set(ZLIB_USE_STATIC_LIBS ON) # zlib is linked in (see scripts/windows/build-deps)

set(QT_HOST_PATH /usr CACHE PATH "Debian's Qt, whose moc, rcc and uic the build runs")

# Steps of the build that run a program of ours, and the tests, go through wine.
get_filename_component(_orvanel_source "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${_orvanel_source}/scripts/windows/wine-run)
