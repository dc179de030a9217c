#pragma once

#include "store/record.h"

#include <span>
#include <string>

namespace orvanel::sheets {
class Worksheet;
}

namespace orvanel::store {

// The four DA settings cells of the first worksheet of DATA.xlsx, as stored.
struct DaSettings {
    FieldValue janRate;   // AK2: revised DA per cent from 1 January 2010
    FieldValue janOrder;  // AL2: number and date of its government order
    FieldValue julyRate;  // AK3: revised DA per cent from 1 July 2010
    FieldValue julyOrder; // AL3: its government order

    bool operator==(const DaSettings&) const = default;
};

// Where one setting is kept on the first worksheet (row and column counted from 1).
struct DaSettingCell {
    int row;
    int column;
    FieldValue DaSettings::*setting;
};

// The four cells AK2, AL2, AK3 and AL3: the one place that says where the settings are.
std::span<const DaSettingCell> DaSettingCells();
// The settings end on this row: a reader of the sheet may stop after it.
inline constexpr int kLastDaSettingRow = 3;

DaSettings ReadDaSettings(const sheets::Worksheet& firstSheet);
void WriteDaSettings(sheets::Worksheet& firstSheet, const DaSettings& settings);

// The settings as the DA window saves them: rates read from the typed text with the
// leading-number rule (no number gives 0), order details as typed.
DaSettings DaSettingsFromTyped(const std::string& janRate, const std::string& janOrder,
                               const std::string& julyRate, const std::string& julyOrder);

// A setting shown in a text box: the stored value turned into text ("" when empty).
std::string SettingText(const FieldValue& value);

// The January 2010 DA rate the arrears use: AK2 read with the leading-number rule, so an
// empty cell, or one without a leading number, gives 0 (not yet announced).
double JanNdaOf(const DaSettings& settings);

} // namespace orvanel::store
