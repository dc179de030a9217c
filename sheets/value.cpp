/*
 * Turns cell values into the text, numbers and cached results that other parts of the sheet code
 * show or store, and applies font changes. ValueText and CachedText share NumberText, so a number
 * reads the same whether stored directly or as a formula's cached result.
 */
#include "sheets/value.h"

#include "sheets/overloaded.h"

#include <cstdio>

namespace orvanel::sheets {
namespace {

// A formula's cached value as text, following ValueText for each kind.
std::string CachedText(const CachedValue& cached) {
    return std::visit(Overloaded{[](std::monostate) { return std::string(); },
                                 [](double number) { return NumberText(number); },
                                 [](const std::string& text) { return text; },
                                 [](bool flag) {
                                     return std::string(flag ? "TRUE" : "FALSE");
                                 }},
                      cached);
}

} // namespace

// Only the fields a change sets overwrite the font; the rest keep their values.
void FontChange::ApplyTo(Font& font) const {
    if (name) {
        font.name = *name;
    }
    if (size) {
        font.size = *size;
    }
    if (bold) {
        font.bold = *bold;
    }
    if (italic) {
        font.italic = *italic;
    }
    if (underline) {
        font.underline = *underline;
    }
    if (color) {
        font.color = *color;
    }
}

// The runs' texts joined in order, their fonts dropped.
std::string RichText::Plain() const {
    std::string text;
    for (const auto& run : runs) {
        text += run.text;
    }
    return text;
}

// A rich text is empty when its runs hold no characters at all; false, zero and any formula are
// never empty.
bool IsEmpty(const CellValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return true;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return text->empty();
    }
    if (const auto* rich = std::get_if<RichText>(&value)) {
        return rich->Plain().empty();
    }
    return false;
}

std::string NumberText(double number) {
    // %g alone would print "-0" for negative zero.
    if (number == 0) {
        return "0"; // also for -0
    }
    char buffer[32];
    // %.15g keeps up to 15 significant digits and drops trailing zeros, switching to an exponent
    // for large numbers: 1e20 becomes "1e+20".
    std::snprintf(buffer, sizeof buffer, "%.15g", number);
    return buffer;
}

std::string ValueText(const CellValue& value) {
    return std::visit(Overloaded{[](std::monostate) { return std::string(); },
                                 [](double number) { return NumberText(number); },
                                 [](const std::string& text) { return text; },
                                 [](bool flag) { return std::string(flag ? "TRUE" : "FALSE"); },
                                 [](const RichText& rich) { return rich.Plain(); },
                                 [](const Formula& formula) {
                                     return CachedText(formula.cached);
                                 }},
                      value);
}

std::optional<double> ValueNumber(const CellValue& value) {
    if (const auto* number = std::get_if<double>(&value)) {
        return *number;
    }
    if (const auto* formula = std::get_if<Formula>(&value)) {
        if (const auto* cached = std::get_if<double>(&formula->cached)) {
            return *cached;
        }
    }
    return std::nullopt;
}

// A formula, like an empty value, gives an empty cached value.
CachedValue CachedOf(const CellValue& value) {
    if (const auto* number = std::get_if<double>(&value)) {
        return *number;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag;
    }
    if (const auto* rich = std::get_if<RichText>(&value)) {
        return rich->Plain();
    }
    return std::monostate{};
}

} // namespace orvanel::sheets
