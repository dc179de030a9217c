/*
 * Reads a roster workbook into RosterRow values. ReadRoster picks the sheet and maps each roster
 * column to its sheet column by the header in row 1. For every later row it passes each cell to a
 * RowReader, which turns it into the text the case window would hold and records on the row any
 * cell it cannot read. Trimmed, Folded, TypedDate and DateOfNumber do the shared trimming, case
 * folding and date shaping. A row is kept only if some cell of a known column has text.
 */
#include "documents/roster_sheet.h"

#include "documents/document_error.h"
#include "documents/roster_template.h"
#include "rules/date.h"
#include "sheets/date_serial.h"
#include "sheets/xlsx_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace orvanel::documents {
namespace {

// Headers are read from this row only; teachers' rows start on the next one.
constexpr int kHeaderRow = 1;

// Blanks around a text, also the no-break space a text pasted from a web page brings.
std::string Trimmed(std::string_view text) {
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        if (std::isspace(static_cast<unsigned char>(text.front()))) {
            text.remove_prefix(1);
            trimmed = true;
        } else if (text.starts_with(kNoBreakSpace)) {
            text.remove_prefix(kNoBreakSpace.size());
            trimmed = true;
        }
        // The check for empty text is needed because the prefix step may just have used up the
        // whole text.
        if (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
            text.remove_suffix(1);
            trimmed = true;
        } else if (text.ends_with(kNoBreakSpace)) {
            text.remove_suffix(kNoBreakSpace.size());
            trimmed = true;
        }
    }
    return std::string(text);
}

// Comparisons of answers and list entries go through this, so " YES " and "yes" read alike.
std::string Folded(std::string_view text) {
    std::string folded = Trimmed(text);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

// A typed date with "-", "/" or "." between its parts and one or two digits of day and
// month, as "dd-mm-yyyy"; the text itself when it is not of that shape (the case's own
// check then names it).
std::string TypedDate(const std::string& text) {
    // Example: "1/8/1995" gives parts {1, 8, 1995}, digits {1, 1, 4} and separator '/', so it
    // comes out as "01-08-1995". Mixed separators ("1-8/1995"), a two-digit year, a leading or
    // trailing separator or any other character leave the text as it was. Day and month ranges are
    // not checked here, so "45-13-2000" passes through reshaped and is left to the case's own
    // check.
    int parts[3] = {0, 0, 0};
    std::size_t digits[3] = {0, 0, 0};
    std::size_t part = 0;
    char separator = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            parts[part] = parts[part] * 10 + (c - '0');
            // A third digit of day or month, or a fifth of the year, stops the scan at once; this
            // also keeps every part within int range.
            if (++digits[part] > (part == 2 ? 4u : 2u)) {
                return text;
            }
        } else if ((c == '-' || c == '/' || c == '.') && part < 2 && digits[part] > 0 &&
                   (separator == 0 || separator == c)) {
            // The first separator seen fixes the one the rest of the date must use.
            separator = c;
            ++part;
        } else {
            return text;
        }
    }
    // Exactly three parts with a four-digit year are needed; an empty text fails here and comes
    // back empty.
    if (part != 2 || digits[2] != 4) {
        return text;
    }
    // The longest output is two digits, two digits and four digits with two dashes, which is 10
    // characters, so 16 bytes hold it with the terminator.
    char out[16];
    std::snprintf(out, sizeof out, "%02d-%02d-%04d", parts[0], parts[1], parts[2]);
    return out;
}

// A number in a date column is taken as a spreadsheet day serial; nullopt when SerialDate gives no
// day for it.
std::optional<std::string> DateOfNumber(double number) {
    const auto day = sheets::SerialDate(number);
    if (!day) {
        return std::nullopt;
    }
    return rules::Date::Of(static_cast<int>(day->year()),
                           static_cast<int>(static_cast<unsigned>(day->month())),
                           static_cast<int>(static_cast<unsigned>(day->day())))
        .Text();
}

// Fills one RosterRow's problems while its cells are read, so it must not outlive the row it
// refers to.
class RowReader {
  public:
    RowReader(RosterRow& row) : row_(row) {}

    // The checks run in order: a formula without a saved value first, then by the column's kind.
    // Whatever goes wrong, the method still returns a text, so every column keeps its place in
    // values.
    std::string Read(const RosterColumn& column, const sheets::CellValue& cell) {
        // A formula saved without its value (as some programs write one) would read as an
        // empty cell, and an empty date or rate gives other figures without a word.
        if (const auto* formula = std::get_if<sheets::Formula>(&cell);
            formula && std::holds_alternative<std::monostate>(formula->cached)) {
            Problem(column, "the formula " + formula->expression +
                                " has no value worked out; open the roster in a spreadsheet "
                                "program and save it, so that its value is saved with it");
            return {};
        }
        const std::optional<double> number = sheets::ValueNumber(cell);
        // A TRUE/FALSE cell, or a formula whose saved value is one, is kept from the serial-date
        // path below and read as text instead.
        const bool isBool = std::holds_alternative<bool>(cell) ||
                            (std::holds_alternative<sheets::Formula>(cell) &&
                             std::holds_alternative<bool>(std::get<sheets::Formula>(cell).cached));
        switch (column.kind) {
        case RosterKind::Date:
            // A non-boolean number in a date column becomes its day; a number with no day is
            // reported, and the value is left blank.
            if (number && !isBool) {
                if (auto date = DateOfNumber(*number)) {
                    return *date;
                }
                Problem(column, "the number " + sheets::NumberText(*number) +
                                    " is no date; enter it as dd-mm-yyyy");
                return {};
            }
            // Text in a date column is trimmed, then reshaped only when it has the shape of a
            // typed date.
            return TypedDate(Trimmed(sheets::ValueText(cell)));
        case RosterKind::YesNo:
            return Answer(column, Trimmed(sheets::ValueText(cell)));
        case RosterKind::List:
            return Entry(column, Trimmed(sheets::ValueText(cell)));
        case RosterKind::Text:
            break;
        }
        // Free text keeps the cell's text with its blanks trimmed.
        return Trimmed(sheets::ValueText(cell));
    }

  private:
    // The header goes both into the problem's column and in front of its message.
    void Problem(const RosterColumn& column, std::string message) {
        row_.problems.push_back(
            {std::string(column.header), std::string(column.header) + ": " + std::move(message)});
    }

    // A blank cell is No, as an unticked box would be. An answer that cannot be read is reported
    // and still returns No, so the row keeps a definite value while its problem keeps the row from
    // passing.
    std::string Answer(const RosterColumn& column, const std::string& text) {
        const std::string folded = Folded(text);
        if (folded.empty() || folded == "no" || folded == "n" || folded == "false") {
            return std::string(kRosterNo);
        }
        if (folded == "yes" || folded == "y" || folded == "true") {
            return std::string(kRosterYes);
        }
        Problem(column, "\"" + text + "\" is neither Yes nor No");
        return std::string(kRosterNo);
    }

    // A blank cell stays blank, leaving the window's list untouched. A match is found after
    // trimming and case folding on both sides, and the list's own text is returned, so later
    // comparisons see the window's exact spelling.
    std::string Entry(const RosterColumn& column, const std::string& text) {
        if (text.empty()) {
            return text;
        }
        const std::string folded = Folded(text);
        for (const std::string_view entry : column.entries()) {
            if (Folded(entry) == folded) {
                return std::string(entry);
            }
        }
        // The message lists every entry, trimmed, so the clerk sees the choices.
        std::string entries;
        for (const std::string_view entry : column.entries()) {
            entries += (entries.empty() ? "" : ", ") + Trimmed(entry);
        }
        Problem(column, "\"" + text + "\" is not in its list (" + entries + ")");
        // On a mismatch the clerk's text is kept; the recorded problem stops CheckRoster from
        // computing the case.
        return text;
    }

    RosterRow& row_;
};

} // namespace

// The key's position in RosterColumns() picks the value. A static empty string stands in for an
// unknown key or a short values list, so the returned reference never dangles.
const std::string& RosterRow::Value(std::string_view key) const {
    static const std::string kNone;
    const std::span<const RosterColumn> columns = RosterColumns();
    for (std::size_t i = 0; i < columns.size() && i < values.size(); ++i) {
        if (columns[i].key == key) {
            return values[i];
        }
    }
    return kNone;
}

// The named sheet is preferred; failing that, Sheet(1) is taken when the workbook has any sheet.
std::vector<RosterRow> ReadRoster(const sheets::Workbook& workbook) {
    const sheets::Worksheet* sheet = workbook.FindSheet(kRosterSheet);
    if (!sheet && workbook.SheetCount() > 0) {
        sheet = &workbook.Sheet(1);
    }
    const std::span<const RosterColumn> columns = RosterColumns();
    // The sheet column of each roster column; 0 where the roster leaves it out.
    std::vector<int> sheetColumns(columns.size(), 0);
    bool anyHeader = false;
    if (sheet) {
        // Walking from the last column down to the first means a later match of the same roster
        // column is overwritten by an earlier one.
        for (int col = sheet->LastCol(); col >= 1; --col) {
            const RosterColumn* column =
                RosterColumnOfHeader(sheets::ValueText(sheet->Value(kHeaderRow, col)));
            if (column) {
                // Right to left, so the first of two alike headers is the one read.
                sheetColumns[static_cast<std::size_t>(column - columns.data())] = col;
                anyHeader = true;
            }
        }
    }
    // A workbook with no sheets also ends here, since anyHeader stays false, so the loop below
    // never sees a null sheet.
    if (!anyHeader) {
        throw DocumentError("The roster has no header row: row 1 of the sheet \"" +
                            std::string(kRosterSheet) + "\" names no roster column (such as \"" +
                            std::string(columns[1].header) + "\")");
    }

    std::vector<RosterRow> rows;
    // Every row up to the sheet's last row is read, and each gets one value per roster column,
    // with a column the sheet lacks read from an empty cell.
    for (int sheetRow = kHeaderRow + 1; sheetRow <= sheet->LastRow(); ++sheetRow) {
        RosterRow row{.row = sheetRow, .values = {}, .problems = {}};
        RowReader reader(row);
        bool anyValue = false;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            static const sheets::CellValue kEmpty;
            const sheets::CellValue& cell =
                sheetColumns[i] > 0 ? sheet->Value(sheetRow, sheetColumns[i]) : kEmpty;
            // Only the roster's own columns count towards keeping a row, so a row filled only in
            // columns the clerk added is skipped.
            anyValue = anyValue || !Trimmed(sheets::ValueText(cell)).empty();
            row.values.push_back(reader.Read(columns[i], cell));
        }
        if (anyValue) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// Errors from reading the file are passed on unchanged; the workbook is dropped once the rows are
// read.
std::vector<RosterRow> ReadRosterFile(const std::filesystem::path& path) {
    return ReadRoster(*sheets::ReadXlsx(path));
}

} // namespace orvanel::documents
