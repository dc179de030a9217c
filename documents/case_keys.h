#pragma once

#include "engine/case_input.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace orvanel::documents {

// A key of a case as the command line's case JSON and the roster's columns name it (the case
// window's control names), with the field of the case it fills: a text or a tick.
struct CaseKey {
    std::string_view key;
    engine::CaseField field;
    std::variant<std::string engine::CaseInput::*, bool engine::CaseInput::*> member;
};

// Every key that holds a text or a tick, the texts first. The FR22B answer and the January
// 2010 DA rate have forms of their own and are read where they are given.
std::span<const CaseKey> CaseKeys();
// nullptr for a key that is none of them.
const CaseKey* CaseKeyNamed(std::string_view key);

} // namespace orvanel::documents
