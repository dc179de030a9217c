#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace orvanel::store {

// The fields of a stored case, in the column order of our empty DATA.xlsx. A workbook may
// hold them in any order: the store finds each by its name in the header row.
enum class Field {
    EMPNAME,
    DESIGN,
    OFFICE,
    TRESID,
    DDONAME,
    DDOOFFICE,
    DDOCODE,
    BANKAC,
    PFAC,
    DOJ,
    DOTIMESCALE,
    DOQUALIFICATION,
    HRA,
    CCA,
    DOPROMO,
    PRODESGN,
    PROMOHRA,
    PROMOCCA,
    DOTRANSFER,
    TRANSFERHRA,
    TRANSFERCCA,
    PAY,
    AI,
    FPI,
    IR,
    CALCCA,
    CALDA,
    CALHRA,
    GROSS,
    PT,
    CRTOPF,
    CASH,
};

inline constexpr std::size_t kFieldCount = 32;

inline constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "EMPNAME",    "DESIGN",      "OFFICE",      "TRESID",   "DDONAME",     "DDOOFFICE",
    "DDOCODE",    "BANKAC",      "PFAC",        "DOJ",      "DOTIMESCALE", "DOQUALIFICATION",
    "HRA",        "CCA",         "DOPROMO",     "PRODESGN", "PROMOHRA",    "PROMOCCA",
    "DOTRANSFER", "TRANSFERHRA", "TRANSFERCCA", "PAY",      "AI",          "FPI",
    "IR",         "CALCCA",      "CALDA",       "CALHRA",   "GROSS",       "PT",
    "CRTOPF",     "CASH"};

constexpr std::string_view FieldName(Field field) {
    return kFieldNames[static_cast<std::size_t>(field)];
}

std::optional<Field> FieldByName(std::string_view name);

} // namespace orvanel::store
