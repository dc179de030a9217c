/*
 * Reads, writes and builds the four DA settings from one table of cells, so reading and writing
 * always agree on where each setting lives. Each entry pairs a row and column with a pointer to a
 * DaSettings member, which both loops follow to reach the field.
 */
#include "store/da_settings.h"

#include "rules/leading_number.h"
#include "rules/rate_range.h"
#include "sheets/worksheet.h"

namespace orvanel::store {
namespace {

constexpr int kRateColumn = 37;  // AK
constexpr int kOrderColumn = 38; // AL

// The rows are 2 and kLastDaSettingRow (3), giving AK2, AL2, AK3 and AL3; an entry added here is
// both read and written by the loops below.
constexpr DaSettingCell kDaSettingCells[] = {
    {2, kRateColumn, &DaSettings::janRate},
    {2, kOrderColumn, &DaSettings::janOrder},
    {kLastDaSettingRow, kRateColumn, &DaSettings::julyRate},
    {kLastDaSettingRow, kOrderColumn, &DaSettings::julyOrder},
};

} // namespace

std::span<const DaSettingCell> DaSettingCells() {
    return kDaSettingCells;
}

DaSettings ReadDaSettings(const sheets::Worksheet& firstSheet) {
    DaSettings settings;
    for (const DaSettingCell& cell : kDaSettingCells) {
        settings.*cell.setting = FieldFromCell(firstSheet.Value(cell.row, cell.column));
    }
    return settings;
}

void WriteDaSettings(sheets::Worksheet& firstSheet, const DaSettings& settings) {
    for (const DaSettingCell& cell : kDaSettingCells) {
        firstSheet.SetValue(cell.row, cell.column, CellFromField(settings.*cell.setting));
    }
}

DaSettings DaSettingsFromTyped(const std::string& janRate, const std::string& janOrder,
                               const std::string& julyRate, const std::string& julyOrder) {
    // A blank order box becomes no value (monostate) instead of an empty string, so it compares
    // equal to an empty stored cell.
    const auto text = [](const std::string& typed) -> FieldValue {
        if (typed.empty()) {
            return std::monostate{};
        }
        return typed;
    };
    // A rate beyond what any order announced is a typing slip: refused, naming its row.
    return {rules::RateInRange(janRate, "January2010 D.A%", rules::kHighestDaRate), text(janOrder),
            rules::RateInRange(julyRate, "July 2010 D.A%", rules::kHighestDaRate), text(julyOrder)};
}

std::string SettingText(const FieldValue& value) {
    return sheets::ValueText(CellFromField(value));
}

double JanNdaOf(const DaSettings& settings) {
    return rules::LeadingNumber(SettingText(settings.janRate));
}

} // namespace orvanel::store
