#pragma once

#include "engine/case_input.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace orvanel::ui {

// Everything the case window's fields show: the case, and beside it what the window shows
// that no case key holds: the Leaves tick that opens the leave panels, and the surrender
// leave, which the arrears do not price and the record does not keep. The window's fields
// are set from one such value (a fresh case, a reopened record, a roster's row) and read
// back into it, each through its key.
struct WindowCase {
    engine::CaseInput input;
    bool leaves = false;
    bool surrenderLeave = false;
    std::string surrender2009;
    std::string surrender2009Days = "Month";
    std::string surrender2010;
    std::string surrender2010Days = "Month";
};

// The window as it opens: a fresh case, every panel closed.
WindowCase FreshWindowCase();
// What "New Entry" shows: a fresh case whose designation is "Secondary Grade Teacher", no
// entry of the list, so the lower scale group applies until one is chosen.
WindowCase NewEntryCase();
// A case given whole on a fresh window: its leave panel opens when it has half-pay leave.
WindowCase WindowCaseOf(const engine::CaseInput& input);

// The two cases give every case key the same text or tick.
bool SameCase(const engine::CaseInput& a, const engine::CaseInput& b);

// A field of the window that no case key holds, by the name of its control.
struct WindowKey {
    std::string_view key;
    std::variant<std::string WindowCase::*, bool WindowCase::*> member;
};
std::span<const WindowKey> WindowKeys();

} // namespace orvanel::ui
