#pragma once

// What a test needs to know of the system it runs on, where the system decides what the test
// can see.
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace orvanel::testing {

// Whether the tests run as the superuser, whom no permission keeps from writing.
inline bool RunsAsSuperuser() {
#ifdef _WIN32
    return false; // the read-only mark holds for an administrator too
#else
    return ::geteuid() == 0;
#endif
}

// Why a test that takes away the right to make files in a folder cannot do so here; null
// where it can.
inline const char* FolderPermissionsUnheld() {
#ifdef _WIN32
    return "on Windows a folder's read-only mark does not keep files from being made in it "
           "(access lists do, which a test cannot set up under wine)";
#else
    return nullptr;
#endif
}

// Why a limit a Windows job sets on its processes' memory cannot be seen here; null where it
// can. wine does not enforce it; Windows does.
inline const char* JobMemoryLimitUnheld() {
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr) {
        return "wine does not hold a job's processes to its memory limit";
    }
#endif
    return nullptr;
}

} // namespace orvanel::testing
