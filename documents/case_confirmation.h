#pragma once

#include "engine/arrears_statement.h"
#include "engine/case_input.h"
#include "engine/worksheet_table.h"
#include "rules/date.h"
#include "store/record.h"
#include "store/record_store.h"

#include <functional>

namespace orvanel::sheets {
class Workbook;
}
namespace orvanel::documents {

// What a confirmation reports while it works, for the main window's progress strip; each
// callback may be left empty.
struct ConfirmationProgress {
    // The work begins: show the strip and the working message.
    std::function<void()> started;
    // The strip's value: each proceedings table row as it is written (1, 2, ...), then 20
    // before the arrears statement is written and 25 after it.
    std::function<void(int value)> value;
    // The documents are done, or the work stopped: hide the strip, clear the message.
    std::function<void()> finished;
};

// The timeline being confirmed: the worksheet grid's rows 1 to lastRow, and the end date
// of the month chosen.
struct ConfirmedTimeline {
    const engine::WorksheetTable& table;
    int lastRow;
    rules::Date endDate;
};

struct CaseConfirmation {
    engine::Statement statement;
    store::Record record;
    bool stored = false;
    std::size_t row = 0; // where the record is stored
};

// Where the confirmed case's record goes: appended after the last (the default), or in
// place of the record in a row: the stored case the clerk reopened, or a possible
// duplicate the clerk chose to replace. Given `replaced`, the row must still hold it.
// An appended record may be refused when the store holds a possible duplicate of it:
// with `ifDuplicate` Refuse, one not among `knownDuplicates` (the rows the clerk was told
// of); the store looks for them in the same change as it writes.
struct RecordPlace {
    std::size_t replaceRow = 0;
    const store::Record* replaced = nullptr;
    store::IfDuplicateStored ifDuplicate = store::IfDuplicateStored::StoreAnother;
    std::vector<std::size_t> knownDuplicates;
};

// "&Ok": confirms a case whose timeline the clerk has reviewed. In order: the end-month
// check (engine::CaseRefused), the proceedings into "Proceedigns", the arrears statement
// into "Worksheet", then the case's record appended to the store, or put in the row `place`
// names (none when store is null).
//
// Everything that can stop the work for bad input is checked before a sheet is touched: a
// date box or a grid cell that does not convert, or a statement too long for its sheet,
// throws engine::EngineError naming the field, row or value, and the sheets stay as they
// were. A store that cannot take the record throws DocumentError once both documents are
// written; they stay written and no part of the record is stored (a damaged store's
// message is the store's own, as every command gives it). A possible duplicate the place
// refuses is passed on as the store's PossibleDuplicateStored. Every confirmation rewrites
// both sheets from scratch and appends one more record.
CaseConfirmation ConfirmCase(sheets::Workbook& caseWorkbook, const engine::CaseInput& input,
                             const ConfirmedTimeline& timeline, store::RecordStore* store,
                             const ConfirmationProgress& progress = {},
                             const RecordPlace& place = {});

} // namespace orvanel::documents
