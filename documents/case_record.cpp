/*
 * Converts between a confirmed case and its stored record by walking the case key table.
 * CaseRecord writes each key the record keeps and then the statement's totals into their own
 * columns. StoredCaseOf reads the same columns back into a CaseInput and lists which keys the
 * record gives. An empty text or the no-date text becomes an empty cell on the way in and comes
 * back as empty text or kNoDateText on the way out.
 */
#include "documents/case_record.h"

#include "store/stored_rate.h"

namespace orvanel::documents {
namespace {

using engine::CaseInput;
using store::Field;
using store::FieldValue;

// A FieldValue with no value leaves the cell empty rather than holding an empty string.
FieldValue TextValue(const std::string& text) {
    return text.empty() ? FieldValue{} : FieldValue{text};
}

FieldValue DateValue(const std::string& text) {
    return text == engine::kNoDateText ? FieldValue{} : TextValue(text);
}

// The record's numeric value is a double, so the whole-rupee amount is converted to one.
FieldValue Amount(rules::Rupees amount) {
    return static_cast<double>(amount);
}

// A Number key stores the value the engine read, through the CaseFacts member, not the typed text.
FieldValue KeptValue(const CaseKey& key, const CaseInput& input, const engine::CaseFacts& facts) {
    const auto text = [&] {
        return input.*std::get<std::string CaseInput::*>(key.member);
    };
    switch (key.record.kept) {
    case Kept::Text:
        return TextValue(text());
    case Kept::Date:
        return DateValue(text());
    case Kept::Number:
        return facts.*key.record.number;
    case Kept::No:
    case Kept::Given:
        break;
    }
    return {};
}

// A Given tick has no column of its own (the transfer tick shares the transfer date's), so writing
// it would overwrite that column.
bool Writes(const CaseKey& key) {
    return key.record.kept != Kept::No && key.record.kept != Kept::Given;
}

} // namespace

store::Record CaseRecord(const engine::CaseInput& input, const engine::CaseFacts& facts,
                         const engine::Statement& statement) {
    store::Record record;
    for (const CaseKey& key : CaseKeys()) {
        if (Writes(key)) {
            record.Set(key.record.column, KeptValue(key, input, facts));
        }
    }
    const engine::ArrearsTotals& grand = statement.grandTotals;
    record.Set(Field::PAY, Amount(grand.pay));
    record.Set(Field::IR, Amount(grand.ir));
    record.Set(Field::CALCCA, Amount(grand.cca));
    record.Set(Field::CALDA, Amount(grand.da));
    record.Set(Field::CALHRA, Amount(grand.hra));
    record.Set(Field::GROSS, Amount(grand.total));
    record.Set(Field::PT, Amount(grand.pt));
    record.Set(Field::CRTOPF, Amount(statement.pfNet));
    record.Set(Field::CASH, Amount(statement.cashNet));
    return record;
}

StoredCase StoredCaseOf(const store::Record& record) {
    StoredCase stored;
    CaseInput& input = stored.input;
    // The `with` check waits for the second loop because it needs every key filled first;
    // "transferred" comes after "transferHra" in the table, so checking it in the first loop would
    // see the tick still unset.
    std::vector<const CaseKey*> kept;
    for (const CaseKey& key : CaseKeys()) {
        const Field column = key.record.column;
        const std::string text = record.Text(column);
        switch (key.record.kept) {
        case Kept::No:
            continue;
        case Kept::Text:
            input.*std::get<std::string CaseInput::*>(key.member) = text;
            break;
        case Kept::Date:
            input.*std::get<std::string CaseInput::*>(key.member) =
                text.empty() ? engine::kNoDateText : text;
            break;
        case Kept::Number:
            // A Number column read as no rate comes back as empty text; otherwise its stored text
            // is used.
            input.*std::get<std::string CaseInput::*>(key.member) =
                store::IsNoRate(record.Get(column)) ? std::string() : text;
            break;
        case Kept::Given:
            // For example, a stored transfer date ticks "Transfer09".
            input.*std::get<bool CaseInput::*>(key.member) = !text.empty();
            break;
        }
        kept.push_back(&key);
    }
    for (const CaseKey* key : kept) {
        const std::optional<engine::CaseField> with = key->record.with;
        // For example, "promohra" is listed only when the promotion date read back is not
        // kNoDateText.
        if (!with || IsGiven(input, *CaseKeyOf(*with))) {
            stored.given.push_back(key);
        }
    }
    return stored;
}

} // namespace orvanel::documents
