#pragma once

#include "documents/bill_entry.h"
#include "documents/bill_sheets.h"
#include "sheets/workbook.h"
#include "templates/paybill_template.h"

#include <memory>
#include <string>
#include <vector>

namespace orvanel::documents::testing {

// The k-th employee of a test bill: amounts that differ per employee and keep the stored
// rules gross = pay + IR + DA + HRA + CCA and gross - P.Tax = P.F. credit + cash. Every third
// employee pays no P.Tax.
inline BillEntry Entry(int k) {
    BillEntry e;
    e.name = "Teacher " + std::to_string(k);
    e.designation = "S.G.T";
    e.treasuryId = 1000.0 + k;
    e.bankAccount = "SB" + std::to_string(k);
    e.pfAccount = "PF" + std::to_string(k);
    e.pay = 1000 + k;
    e.ir = 300 + k;
    e.da = 400 + k;
    e.hra = 100;
    e.cca = 20.0;
    e.gross = e.pay + e.ir + e.da + e.hra + 20;
    e.pt = k % 3 == 0 ? 0 : 30;
    e.pfCredit = 600 + k;
    e.cash = e.gross - e.pt - e.pfCredit;
    return e;
}

inline std::vector<BillEntry> Entries(int n) {
    std::vector<BillEntry> entries;
    for (int k = 1; k <= n; ++k) {
        entries.push_back(Entry(k));
    }
    return entries;
}

// The bill template as the bill window holds it.
struct BillBook {
    std::unique_ptr<sheets::Workbook> workbook = templates::NewPayBillWorkbook();
    BillSheets sheets{*workbook};
};

} // namespace orvanel::documents::testing
