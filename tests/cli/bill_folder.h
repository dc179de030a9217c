#pragma once

// A data folder for bill runs of orvanel-cli: DATA.xlsx with stored cases of some DDOs, and
// the bill template, which the command finds in the data folder first.

#include "sheets/workbook.h"
#include "store/data_template.h"
#include "store/record.h"
#include "store/record_table.h"
#include "templates/paybill_template.h"
#include "tests/support/temp_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace orvanel::cli::testing {

// The k-th stored case of a DDO: amounts that differ per case and keep the stored rules
// GROSS = PAY + IR + CALDA + CALHRA + CALCCA and GROSS - PT = CRTOPF + CASH. Every third case pays
// no P.Tax; odd cases are stored as secondary grade teachers in small letters.
inline store::Record StoredCase(const std::string& ddo, int k) {
    using store::Field;
    store::Record record;
    const double pay = 1000 + k;
    const double ir = 300 + k;
    const double da = 400 + k;
    const double gross = pay + ir + da + 100 + 20;
    const double pt = k % 3 == 0 ? 0 : 30;
    const double pf = 600 + k;
    record.Set(Field::EMPNAME, "Teacher " + std::to_string(k));
    record.Set(Field::DESIGN, std::string(k % 2 ? "secondary grade teacher" : "S.A(Maths)"));
    record.Set(Field::DDOCODE, ddo);
    record.Set(Field::TRESID, std::to_string(5000 + k));
    record.Set(Field::BANKAC, "SB" + std::to_string(k));
    record.Set(Field::PFAC, "PF" + std::to_string(k));
    record.Set(Field::PAY, pay);
    record.Set(Field::IR, ir);
    record.Set(Field::CALDA, da);
    record.Set(Field::CALHRA, 100.0);
    record.Set(Field::CALCCA, 20.0);
    record.Set(Field::GROSS, gross);
    record.Set(Field::PT, pt);
    record.Set(Field::CRTOPF, pf);
    record.Set(Field::CASH, gross - pt - pf);
    return record;
}

using ::orvanel::testing::TempFolder;

// Fills a data folder with `cases` stored cases per DDO code, in that order, and the
// template.
inline void FillBillDataFolder(const std::filesystem::path& folder,
                               const std::vector<std::pair<std::string, int>>& cases) {
    const auto data = store::NewDataWorkbook();
    store::RecordTable table(data->Sheet("DATA"), "DATA.xlsx");
    for (const auto& [ddo, count] : cases) {
        for (int k = 1; k <= count; ++k) {
            table.Append(StoredCase(ddo, k));
        }
    }
    data->SaveAs(folder / "DATA.xlsx");
    templates::NewPayBillWorkbook()->SaveAs(folder / "paybill.xlsx");
}

} // namespace orvanel::cli::testing
