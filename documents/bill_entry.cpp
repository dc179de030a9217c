/*
 * Turns stored cases into bill lines and checks the lines before the bill is made. BillEntryOf
 * reads each field of a record, and SearchDdoCases collects the entries of one DDO up to the
 * table's limit. The last two functions find ticked lines that may be the same case twice and word
 * the question about them.
 */
#include "documents/bill_entry.h"

#include "documents/bill_geometry.h"
#include "rules/capitalize_words.h"
#include "rules/leading_number.h"
#include "rules/round_rupee.h"
#include "rules/rule_error.h"
#include "store/possible_duplicate.h"
#include "store/record_store.h"

#include <cmath>

namespace orvanel::documents {
namespace {

using store::Field;

// The largest amount a bill carries: its net must still be written in words, which go up
// to nine digits (crores). A stored amount beyond it was not made by a case (a hand-edited
// cell) and would overflow the bill's totals.
constexpr double kLargestBillAmount = 999999999;

// Takes the number from a double cell or the leading number of a text cell; any other value gives
// 0.
rules::Rupees WholeRupees(const store::Record& record, Field field) {
    const store::FieldValue& value = record.Get(field);
    double number = 0;
    if (const auto* stored = std::get_if<double>(&value)) {
        number = *stored;
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        number = rules::LeadingNumber(*text);
    }
    const std::string where = "The stored " + std::string(store::FieldName(field)) + " of " +
                              record.Text(Field::EMPNAME) + " (" + record.Text(field) + ")";
    // The range is checked before rounding, so a huge or infinite cell gets the carry message
    // rather than a conversion failure.
    if (!std::isfinite(number) || std::fabs(number) > kLargestBillAmount) {
        throw rules::RuleError(where + " is more than a bill can carry: at most 999999999 rupees");
    }
    try {
        // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. A conversion failure
        // is rethrown naming the field, the employee and the cell's text.
        return rules::ToRupees(rules::RoundHalfEven(number));
    } catch (const rules::RuleError&) {
        throw rules::RuleError(where + " is no amount in rupees");
    }
}

// Account numbers and the treasury id go into the bill as stored, or 0 when missing.
store::FieldValue IdOrZero(const store::Record& record, Field field) {
    const store::FieldValue& value = record.Get(field);
    if (std::holds_alternative<std::monostate>(value)) {
        return 0.0;
    }
    return value;
}

std::string Designation(const store::Record& record) {
    std::string stored = record.Text(Field::DESIGN);
    // The stored designation is compared in its capitalized form, and only a match becomes
    // "S.G.T".
    if (rules::CapitalizeWords(stored) == "Secondary Grade Teacher") {
        return "S.G.T";
    }
    return stored;
}

} // namespace

BillEntry BillEntryOf(const store::Record& record) {
    BillEntry entry;
    entry.name = record.Text(Field::EMPNAME);
    entry.designation = Designation(record);
    entry.treasuryId = IdOrZero(record, Field::TRESID);
    entry.bankAccount = IdOrZero(record, Field::BANKAC);
    entry.pfAccount = IdOrZero(record, Field::PFAC);
    entry.pay = WholeRupees(record, Field::PAY);
    entry.ir = WholeRupees(record, Field::IR);
    entry.da = WholeRupees(record, Field::CALDA);
    entry.hra = WholeRupees(record, Field::CALHRA);
    WholeRupees(record, Field::CALCCA); // kept as stored, but checked as an amount
    entry.cca = record.Get(Field::CALCCA);
    entry.pt = WholeRupees(record, Field::PT);
    entry.gross = WholeRupees(record, Field::GROSS);
    entry.pfCredit = WholeRupees(record, Field::CRTOPF);
    entry.cash = WholeRupees(record, Field::CASH);
    return entry;
}

DdoSearch SearchDdoCases(store::RecordStore& store, std::string_view typedCode) {
    DdoSearch search;
    for (const store::Record& record : store.RecordsOfDdo(typedCode)) {
        // Entries and records grow together, so records[i] is the case of entries[i]. With 160
        // matches, 150 are listed and leftOut is 10.
        if (static_cast<int>(search.entries.size()) < kMaxBillEntries) {
            search.entries.push_back(BillEntryOf(record));
            search.records.push_back(record);
        } else {
            ++search.leftOut;
        }
    }
    return search;
}

std::vector<bool> TickedPossibleDuplicates(const std::vector<store::Record>& listed,
                                           const std::vector<bool>& ticks) {
    // Only ticked lines are compared, and both loops stop at the shorter of listed and ticks.
    std::vector<const store::Record*> ticked;
    for (std::size_t i = 0; i < listed.size() && i < ticks.size(); ++i) {
        if (ticks[i]) {
            ticked.push_back(&listed[i]);
        }
    }
    const std::vector<bool> marks = store::MarkPossibleDuplicates(ticked);
    std::vector<bool> duplicates(listed.size());
    // marks follows the order of ticked, so k walks it back onto the listed positions: ticks
    // {1,0,1} with marks {a,b} give {a,false,b}.
    std::size_t k = 0;
    for (std::size_t i = 0; i < listed.size() && i < ticks.size(); ++i) {
        if (ticks[i]) {
            duplicates[i] = marks[k++];
        }
    }
    return duplicates;
}

std::string TickedDuplicatesQuestion(const std::vector<store::Record>& listed,
                                     const std::vector<bool>& duplicates) {
    std::string lines;
    for (std::size_t i = 0; i < listed.size() && i < duplicates.size(); ++i) {
        if (duplicates[i]) {
            // Lines are numbered from 1 as listed, and each possible duplicate is named with its
            // joining date.
            lines += "\n" + std::to_string(i + 1) + ". " + listed[i].Text(store::Field::EMPNAME) +
                     " (joined " + listed[i].Text(store::Field::DOJ) + ")";
        }
    }
    return "These ticked lines may be the same teacher's case stored twice:" + lines +
           "\n\nPrepare the bill with all of them, paying those arrears more than once?";
}

} // namespace orvanel::documents
