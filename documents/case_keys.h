#pragma once

#include "engine/case_input.h"
#include "store/record.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace orvanel::documents {

// How the stored record keeps a key of the case.
enum class Kept {
    No,     // the record has no column for it
    Text,   // the text as typed; an empty text is an empty cell
    Date,   // the date as typed; an empty date box is an empty cell
    Number, // the number the engine read from the text; 0 stands for none
    Given,  // a tick the record does not store: ticked when the column holds a value
};

struct KeptIn {
    Kept kept = Kept::No;
    store::Field column{};
    double engine::CaseFacts::*number = nullptr; // Kept::Number: the value the engine read
    // Read back from the record only when this key is given: the promotion's particulars
    // with its date, the transfer's with its tick.
    std::optional<engine::CaseField> with;
};

// A key of a case as the command line's case JSON and the roster's columns name it (the case
// window's control names), with the field of the case it fills (a text or a tick), whether
// the window capitalises it word by word as it is typed, and where the record keeps it. The
// table of these keys is the one list of a case's fields: the command line, the roster, the
// case window's controls and the record all go through it.
struct CaseKey {
    std::string_view key;
    engine::CaseField field;
    std::variant<std::string engine::CaseInput::*, bool engine::CaseInput::*> member;
    bool capitalised = false;
    KeptIn record{};
};

// Every key that holds a text or a tick, the texts first. The FR22B answer and the January
// 2010 DA rate have forms of their own and are read where they are given.
std::span<const CaseKey> CaseKeys();
// nullptr for a key that is none of them.
const CaseKey* CaseKeyNamed(std::string_view key);
const CaseKey* CaseKeyOf(engine::CaseField field);

// Whether the case gives the key: a date or text that is not empty, a tick that is ticked.
bool IsGiven(const engine::CaseInput& input, const CaseKey& key);

} // namespace orvanel::documents
