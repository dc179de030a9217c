#pragma once

#include "sheets/format.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orvanel::sheets {

// One run of a rich text; a run without a font of its own shows in the cell's font.
struct TextRun {
    std::string text;
    std::optional<Font> font;

    auto operator<=>(const TextRun&) const = default;
};

// Text whose runs of characters carry fonts of their own (an underlined name in a letter).
struct RichText {
    std::vector<TextRun> runs;

    std::string Plain() const;
    auto operator<=>(const RichText&) const = default;
};

// What a formula last computed, kept with it so readers that do not recalculate see it.
using CachedValue = std::variant<std::monostate, double, std::string, bool>;

// A formula the system writes on purpose ("=Sum(D8:I8)"), with its cached value.
// A text typed by a user that begins with "=" is text, never a Formula.
struct Formula {
    std::string expression; // with or without the leading "="
    CachedValue cached;

    auto operator<=>(const Formula&) const = default;
};

// The content of a cell: empty, number, text, boolean, rich text or formula.
using CellValue = std::variant<std::monostate, double, std::string, bool, RichText, Formula>;

bool IsEmpty(const CellValue& value);
// The value as a spreadsheet turns it into text without a pattern: numbers in up to 15
// significant digits without trailing zeros ("64.5", "937.5", "7163"), rich text as its
// plain text, a formula as its cached value, booleans "TRUE"/"FALSE", empty as "".
std::string ValueText(const CellValue& value);

// A value as a formula's cached result keeps it: rich text as its plain text.
CachedValue CachedOf(const CellValue& value);
// The number in a cell: a number or a formula's cached number; otherwise nothing.
std::optional<double> ValueNumber(const CellValue& value);
// Plain decimal text of a number in up to 15 significant digits ("937.5", "2475", "-0.25").
std::string NumberText(double number);

} // namespace orvanel::sheets
