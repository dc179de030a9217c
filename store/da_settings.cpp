#include "store/da_settings.h"

#include "rules/leading_number.h"
#include "rules/rate_range.h"
#include "sheets/worksheet.h"

namespace orvanel::store {
DaSettings ReadDaSettings(const sheets::Worksheet& firstSheet) {
    return {FieldFromCell(firstSheet.Value("AK2")), FieldFromCell(firstSheet.Value("AL2")),
            FieldFromCell(firstSheet.Value("AK3")), FieldFromCell(firstSheet.Value("AL3"))};
}

void WriteDaSettings(sheets::Worksheet& firstSheet, const DaSettings& settings) {
    firstSheet.SetValue("AK2", CellFromField(settings.janRate));
    firstSheet.SetValue("AL2", CellFromField(settings.janOrder));
    firstSheet.SetValue("AK3", CellFromField(settings.julyRate));
    firstSheet.SetValue("AL3", CellFromField(settings.julyOrder));
}

DaSettings DaSettingsFromTyped(const std::string& janRate, const std::string& janOrder,
                               const std::string& julyRate, const std::string& julyOrder) {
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
