#pragma once

#include "rules/rupees.h"

namespace orvanel::rules {

// The kind of bill the clerk prepares; it decides which deduction columns are filled.
enum class BillOption {
    Aided,     // optaided "Bill for Aided Teachres": nothing deducted
    Municipal, // optmpl "Bill for Municipalities": P.Tax deducted, the P.F. part only shown
    All010,    // bill010 "Bill for All 010": P.Tax and the P.F. part deducted
};

// Whether the bill deducts professional tax, and so fills the deduction columns and lists
// employees on "PT".
constexpr bool DeductsPt(BillOption option) {
    return option != BillOption::Aided;
}

// What a bill of one kind does with one employee's professional tax and P.F. part.
struct BillDeductions {
    Rupees pt = 0;         // deducted
    Rupees pfShown = 0;    // municipal bills show the P.F. part without deducting it
    Rupees pfDeducted = 0; // all-010 bills deduct it

    // What the bill deducts from the employee's gross.
    Rupees Total() const { return pt + pfDeducted; }
};

BillDeductions DeductionsOf(BillOption option, Rupees pt, Rupees pfCredit);

} // namespace orvanel::rules
