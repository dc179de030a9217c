#pragma once

#include <algorithm>

namespace orvanel::documents {

// Every schedule of the bill runs in pages of 27 employee lines, each page followed by its
// total row, and each later page preceded by the totals carried forward: a period of 29
// rows per page.
inline constexpr int kLinesPerBillPage = 27;
inline constexpr int kBillPagePeriod = 29;
// The bill window's employee table holds this many entries.
inline constexpr int kMaxBillEntries = 150;

enum class Schedule {
    Employees, // "APTC Back Page"
    Annexure,  // "Annexure-I", the bank annexure
    Gpf,       // the provident-fund schedule
    Pt,        // the professional-tax schedule
};

// The row of line 1 of page 1; the template's column headings stand in the row above.
constexpr int FirstLineRow(Schedule schedule) {
    switch (schedule) {
    case Schedule::Employees:
        return 4;
    case Schedule::Annexure:
        return 8;
    case Schedule::Gpf:
    case Schedule::Pt:
        break;
    }
    return 7;
}

// The fixed rows of page `page` (from 1) of a schedule.
struct SchedulePageRows {
    int firstLine = 0;
    int lastLine = 0;
    int total = 0;
    int carriedForward = 0; // used from page 2 on; a page break stands above it
};

constexpr SchedulePageRows PageRows(Schedule schedule, int page) {
    const int first = FirstLineRow(schedule) + kBillPagePeriod * (page - 1);
    return {first, first + kLinesPerBillPage - 1, first + kLinesPerBillPage, first - 1};
}

// The row of line `line` (from 1) of page `page`.
constexpr int LineRow(Schedule schedule, int page, int line) {
    return PageRows(schedule, page).firstLine + line - 1;
}

// The page of the k-th line (k from 1) and its line on that page.
constexpr int PageOfLine(int k) {
    return (k + kLinesPerBillPage - 1) / kLinesPerBillPage;
}
constexpr int LineOnPage(int k) {
    return k - kLinesPerBillPage * (PageOfLine(k) - 1);
}

// BillPages: the pages of the employee schedule, the bank annexure and the P.F. schedule
// for n ticked employees.
constexpr int BillPagesFor(int ticked) {
    return PageOfLine(ticked);
}
// PtPages: the pages of the P.Tax schedule for m employees with P.Tax; its first page
// prints even when it lists nobody.
constexpr int PtPagesFor(int withPt) {
    return std::max(1, PageOfLine(withPt));
}

} // namespace orvanel::documents
