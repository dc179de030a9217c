#include "sheets/xlsx_cells.h"

#include "sheets/address.h"
#include "sheets/date_serial.h"
#include "sheets/xlsx_text.h"
#include "sheets/xlsx_xml.h"

#include <chrono>
#include <cstdio>
#include <string_view>

namespace orvanel::sheets::xlsx {
namespace {

// "2010-01-15" or "2010-01-15T06:00:00" as a date number; nothing for other text.
std::optional<double> IsoDateNumber(std::string_view text) {
    int year = 0, hour = 0, minute = 0;
    unsigned month = 0, day = 0;
    double second = 0;
    const std::string copy(text.substr(0, 40));
    const int fields = std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2d:%2d:%lf", &year, &month, &day,
                                   &hour, &minute, &second);
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (fields < 3 || !date.ok() || year < 1900 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || !(second >= 0 && second < 61)) {
        return std::nullopt;
    }
    return DateSerial(date) + (hour * 3600 + minute * 60 + second) / 86400;
}

} // namespace

CellValue CellValueOf(pugi::xml_node cell, int row, int col, CellTexts& texts) {
    const std::string_view type = Attr(cell, "t").value_or("n");
    const pugi::xml_node v = Child(cell, "v");
    const std::string_view text = v.text().get();
    CellValue value;
    if (type == "inlineStr") {
        value = texts.Inline(Child(cell, "is"));
    } else if (!v || (text.empty() && type != "str" && Child(cell, "f"))) {
        // a cell with a format only, or a formula not yet computed (no value, or an empty
        // one as some writers leave it)
    } else if (type == "s") {
        const auto index = ParseInt(text);
        auto shared =
            index && *index >= 0 ? texts.Shared(static_cast<std::size_t>(*index)) : std::nullopt;
        if (!shared) {
            texts.Damaged(CellName(row, col) + " refers to a missing text");
        }
        value = std::move(*shared);
    } else if (type == "str") {
        value = UnescapeXlsxText(text);
    } else if (type == "b") {
        value = text == "1" || text == "true";
    } else if (type == "e") {
        value = std::string(text); // an error such as "#DIV/0!" shows as its text
    } else if (type == "d") {
        const auto number = IsoDateNumber(text);
        value = number ? CellValue(*number) : CellValue(std::string(text));
    } else {
        const auto number = ParseDouble(text);
        if (!number) {
            texts.Damaged(CellName(row, col) + " holds no number");
        }
        value = *number;
    }
    // A formula sharing another cell's text keeps only its computed value.
    const std::string_view expression = Child(cell, "f").text().get();
    if (!expression.empty()) {
        std::string formula("="); // built up: "=" + text trips a false warning of g++ 12
        formula += expression;
        value = Formula{std::move(formula), CachedOf(value)};
    }
    return value;
}

} // namespace orvanel::sheets::xlsx
