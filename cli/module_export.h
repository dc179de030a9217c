#pragma once

// Marks a module's entry so that orvanel-cli finds it by name when it loads the module:
// exported from the DLL on Windows, visible from the shared object elsewhere.
#ifdef _WIN32
#define ORVANEL_MODULE_EXPORT __attribute__((dllexport))
#else
#define ORVANEL_MODULE_EXPORT __attribute__((visibility("default")))
#endif
