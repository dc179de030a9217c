#include "ui/case/window_case.h"

#include "documents/case_keys.h"

#include <algorithm>

namespace orvanel::ui {
namespace {

const WindowKey kWindowKeys[] = {
    {"Leaves", &WindowCase::leaves},        {"Sleave", &WindowCase::surrenderLeave},
    {"sl2009", &WindowCase::surrender2009}, {"sl09days", &WindowCase::surrender2009Days},
    {"sl2010", &WindowCase::surrender2010}, {"sl10days", &WindowCase::surrender2010Days},
};

} // namespace

WindowCase FreshWindowCase() {
    return {};
}

WindowCase NewEntryCase() {
    WindowCase fresh;
    fresh.input.joiningAs = "Secondary Grade Teacher";
    return fresh;
}

WindowCase WindowCaseOf(const engine::CaseInput& input) {
    WindowCase shown;
    shown.input = input;
    shown.leaves = input.halfPayLeave;
    return shown;
}

bool SameCase(const engine::CaseInput& a, const engine::CaseInput& b) {
    const auto keys = documents::CaseKeys();
    return std::all_of(keys.begin(), keys.end(), [&](const documents::CaseKey& key) {
        return std::visit([&](auto member) { return a.*member == b.*member; }, key.member);
    });
}

std::span<const WindowKey> WindowKeys() {
    return kWindowKeys;
}

} // namespace orvanel::ui
