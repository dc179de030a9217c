#pragma once

#include "cli/command.h"

#include <span>
#include <string_view>

namespace orvanel::cli {

// The commands that paint documents (case, bill, roster run) need QtGui and the fonts; they
// live in the painting module (orvanel-cli-painting), loaded only when one of them runs, so
// that every other command starts without them.

// One command run in the module.
struct PaintingCall {
    std::string_view command; // "case", "bill" or "roster run"
    std::span<const std::string_view> args;
    Streams streams;
};

// The module's one entry, found by this name: runs the call and returns its exit code; its
// faults are printed as one line on standard error, never thrown across.
inline constexpr const char* kPaintingEntryName = "OrvanelCliPaint";
using PaintingEntry = int (*)(const PaintingCall* call);

// Runs a painting command in the module, loaded at the first call. InputError when the module
// is missing or cannot be loaded.
int RunPaintingCommand(std::string_view command, std::span<const std::string_view> args,
                       Streams streams);

// "case" and "bill" as the program lists them, each run in the module.
Command LazyCaseCommand();
Command LazyBillCommand();

} // namespace orvanel::cli
