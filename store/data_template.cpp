/*
 * Builds the empty store workbook in memory: a Settings sheet labelling the DA cells in columns AJ
 * to AL, then DATA with one bold header per field in enum order.
 */
#include "store/data_template.h"

#include "sheets/cell_range.h"
#include "store/fields.h"

#include <string>

namespace orvanel::store {

std::unique_ptr<sheets::Workbook> NewDataWorkbook() {
    auto workbook = std::make_unique<sheets::Workbook>();

    sheets::Worksheet& settings = workbook->AddSheet("Settings");
    settings.SetValue("AJ1", std::string("D.A. rates for the arrears"));
    settings.SetValue("AK1", std::string("Revised D.A %"));
    settings.SetValue("AL1", std::string("G.O. No. and date"));
    settings.SetValue("AJ2", std::string("From 1 January 2010"));
    settings.SetValue("AJ3", std::string("From 1 July 2010"));
    settings.Range("AJ1:AL1").ChangeFont({.bold = true});
    // Columns 36, 37 and 38 are AJ, AK and AL: the labels and the two setting columns.
    settings.SetColumnWidth(36, 22);
    settings.SetColumnWidth(37, 14);
    settings.SetColumnWidth(38, 40);

    sheets::Worksheet& data = workbook->AddSheet("DATA");
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        data.SetValue(1, static_cast<int>(i) + 1, std::string(kFieldNames[i]));
    }
    data.Range(sheets::RangeRef{1, 1, 1, static_cast<int>(kFieldCount)}).ChangeFont({.bold = true});
    // Row 1 is set as the title row of printed pages.
    data.Page().titleRows = sheets::TitleRows{1, 1};
    return workbook;
}

} // namespace orvanel::store
