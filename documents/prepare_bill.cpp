/*
 * Fills a pay bill's sheets from the ticked employee entries. PrepareBill refuses too many entries
 * or none, then totals the whole bill first to check every amount that must be spelled in words.
 * Only after that does BillWriter clear the schedules, draw their first pages and write each entry
 * to the employee schedule, the bank annexure, the P.F. schedule and the P.Tax schedule. It closes
 * pages and carries totals forward as they fill. Its running totals then fill the front page, the
 * token and the 101 memorandum, and PrepareBill returns the page counts, totals and net in words.
 */
#include "documents/prepare_bill.h"

#include "documents/bill_geometry.h"
#include "documents/bill_sheets.h"
#include "documents/draw_cell_box.h"
#include "rules/amount_in_words.h"
#include "sheets/cell_range.h"
#include "sheets/worksheet.h"
#include "store/record.h"

#include <algorithm>

namespace orvanel::documents {
namespace {

using sheets::CellValue;
using sheets::RangeRef;
using sheets::Worksheet;

// Column numbers of the employee schedule.
enum Column {
    // Columns by their 1-based spreadsheet number; no value is written to the letters missing
    // here, such as G or M to P.
    A = 1,
    B = 2,
    C = 3,
    D = 4,
    E = 5,
    F = 6,
    H = 8,
    I = 9,
    J = 10,
    K = 11,
    L = 12,
    Q = 17,
    AA = 27,
    AB = 28,
    AC = 29,
    AD = 30,
    AE = 31,
};

// The largest amount Words accepts, the same range the refusal message states.
constexpr rules::Rupees kLargestInWords = 999'999'999;

// Rupee amounts go into cells as numbers, never as text.
CellValue Amount(rules::Rupees amount) {
    return static_cast<double>(amount);
}

// An empty string becomes an empty cell rather than a cell holding empty text.
CellValue Text(const std::string& text) {
    return text.empty() ? CellValue{} : CellValue{text};
}

// The words of a whole amount, as the forms state it; nothing for an amount the words
// cannot spell.
std::optional<std::string> Words(rules::Rupees amount) {
    // Negative amounts and amounts above kLargestInWords give nothing; PrepareBill checks every
    // spelled total this way before writing, which lets later *Words calls dereference.
    if (amount < 0 || amount > kLargestInWords) {
        return std::nullopt;
    }
    // The words are built from decimal text, so 1250 is passed as "1250.00".
    return rules::AmountInWords(std::to_string(amount) + ".00");
}

// The signature captions on a schedule's last page: the DDO alone, or the DDO and the STO side by
// side.
enum class Signatures { DdoOnly, DdoAndSto };

// Writes one bill into the sheets, keeping the running totals.
class BillWriter {
  public:
    // The writer holds the sheets by reference and starts with empty totals, so one writer serves
    // one bill.
    BillWriter(BillSheets& sheets, BillOption option) : s_(sheets), option_(option) {}

    // Clears the value areas of the four schedules and the page breaks of the annexure and P.F.
    // sheets, so lines from an earlier bill do not remain.
    void Clear() {
        s_.back.Range("A4:AK504").Clear();
        s_.annexure.Range("A8:E500").Clear();
        s_.gpf.Range("A7:E568").Clear();
        s_.pt.Range("A7:E568").Clear();
        s_.annexure.ResetAllPageBreaks();
        s_.gpf.ResetAllPageBreaks();
    }

    // Page 1 of each schedule gets a thick-outlined block of lines; each later page is drawn when
    // the page before it closes.
    void DrawFirstPages() {
        DrawLines(s_.back, Schedule::Employees, 1, AE, BoxLine::Thick);
        DrawLines(s_.annexure, Schedule::Annexure, 1, E, BoxLine::Thick);
        DrawLines(s_.gpf, Schedule::Gpf, 1, E, BoxLine::Thick);
        DrawLines(s_.pt, Schedule::Pt, 1, E, BoxLine::Thick);
    }

    // k is the employee serial from 1. P.Tax lines keep their own serial, ptLines, which counts
    // only entries with pt above zero under an option that deducts it.
    void Write(const std::vector<BillEntry>& ticked, int withPt, const BillProgress& progress) {
        const int n = static_cast<int>(ticked.size());
        int ptLines = 0;
        for (int k = 1; k <= n; ++k) {
            const BillEntry& entry = ticked[static_cast<std::size_t>(k - 1)];
            const int page = PageOfLine(k);
            WriteLine(entry, k, page, LineOnPage(k));
            const bool ptLine = DeductsPt(option_) && entry.pt > 0;
            if (ptLine) {
                ++ptLines;
                WritePtLine(entry, ptLines);
            }
            // Each line's amounts are added before any page is closed, so the page's TOTAL row and
            // the next page's brought-forward row include that line.
            totals_.Add(entry, option_);
            if (progress) {
                progress(k);
            }
            // The check k < n keeps a full last page from being closed here as well as by the
            // final close after the loop.
            if (LineOnPage(k) == kLinesPerBillPage && k < n) {
                ClosePage(page, false);
            }
            // P.Tax pages turn on their own count; ptLines < withPt stops a new page being opened
            // after the last P.Tax line.
            if (ptLine && LineOnPage(ptLines) == kLinesPerBillPage && ptLines < withPt) {
                ClosePtPage(PageOfLine(ptLines), false);
            }
        }
        // The final closes pass lastPage as true, which adds the amount in words, the signatures
        // and the closing break.
        ClosePage(BillPagesFor(n), true);
        ClosePtPage(PtPagesFor(withPt), true);
    }

    const BillTotals& Totals() const { return totals_; }

  private:
    // Boxes the line rows of one page of a schedule, from column A to lastCol.
    void DrawLines(Worksheet& sheet, Schedule schedule, int page, int lastCol, BoxLine line) {
        const SchedulePageRows rows = PageRows(schedule, page);
        DrawCellBox(sheet, RangeRef{rows.firstLine, A, rows.lastLine, lastCol}, line);
    }

    // The employee, annexure and P.F. lines use the same page and line, so serial k sits at the
    // same place in each schedule.
    void WriteLine(const BillEntry& e, int k, int page, int line) {
        Worksheet& back = s_.back;
        const int row = LineRow(Schedule::Employees, page, line);
        back.SetValue(row, A, double(k));
        back.SetValue(row, B, Text(e.name));
        back.SetValue(row, C, Text(e.designation));
        back.SetValue(row, D, store::CellFromField(e.treasuryId));
        ShrinkToFit(back, row, {B, C, D});
        back.SetValue(row, E, Amount(e.pay));
        back.SetValue(row, F, Amount(e.ir));
        back.SetValue(row, H, Amount(e.da));
        back.SetValue(row, I, Amount(e.hra));
        back.SetValue(row, J, store::CellFromField(e.cca));
        back.SetValue(row, K, Amount(e.gross));
        // Aided bills leave the P.Tax, deduction, net, cash and P.F. columns empty.
        if (option_ != BillOption::Aided) {
            const rules::Rupees deductions = rules::DeductionsOf(option_, e.pt, e.pfCredit).Total();
            back.SetValue(row, Q, Amount(e.pt));
            back.SetValue(row, AA, Amount(deductions));
            back.SetValue(row, AB, Amount(e.gross - deductions));
            back.SetValue(row, AD, Amount(e.cash));
            // The P.F. credit goes to column AC on municipal bills and to column L on the other
            // non-aided options.
            back.SetValue(row, option_ == BillOption::Municipal ? AC : L, Amount(e.pfCredit));
        }

        const int bankRow = LineRow(Schedule::Annexure, page, line);
        WriteScheduleLine(s_.annexure, bankRow,
                          {double(k), store::CellFromField(e.treasuryId), Text(e.name),
                           store::CellFromField(e.bankAccount), Amount(e.cash)});
        ShrinkToFit(s_.annexure, bankRow, {B, C, D});
        // Only All010 bills fill the P.F. schedule's lines; ClosePage still writes its page totals
        // under every option.
        if (option_ == BillOption::All010) {
            const int pfRow = LineRow(Schedule::Gpf, page, line);
            WriteScheduleLine(s_.gpf, pfRow,
                              {double(k), store::CellFromField(e.treasuryId), Text(e.name),
                               store::CellFromField(e.pfAccount), Amount(e.pfCredit)});
            ShrinkToFit(s_.gpf, pfRow, {B, C, D});
        }
    }

    // The page and line come from the P.Tax serial, not from the employee serial.
    void WritePtLine(const BillEntry& e, int serial) {
        const int row = LineRow(Schedule::Pt, PageOfLine(serial), LineOnPage(serial));
        WriteScheduleLine(s_.pt, row,
                          {double(serial), Text(e.name), Text(e.designation),
                           store::CellFromField(e.treasuryId), Amount(e.pt)});
        ShrinkToFit(s_.pt, row, {B, C, D});
    }

    // Names and designations are drawn smaller where they are longer than their column,
    // never cut: a name cut on the bank annexure could credit the wrong person.
    static void ShrinkToFit(Worksheet& sheet, int row, std::initializer_list<int> columns) {
        for (int col : columns) {
            sheet.At(row, col).SetShrinkToFit(true);
        }
    }

    // Fills columns A to E in order from the five cells, moving each one into the sheet.
    static void WriteScheduleLine(Worksheet& sheet, int row, std::array<CellValue, 5> cells) {
        for (int col = A; col <= E; ++col) {
            sheet.SetValue(row, col, std::move(cells[static_cast<std::size_t>(col - 1)]));
        }
    }

    // One totals row of the employee schedule, from the running totals.
    void WriteBillTotalRow(int row, const std::string& label, BoxLine line) {
        Worksheet& back = s_.back;
        // Columns A to D are merged for the label, and each total sits under its own column.
        DrawCellBox(back, RangeRef{row, A, row, AE}, line, MergeColumns{A, D});
        back.SetValue(row, A, label);
        back.SetValue(row, E, Amount(totals_.pay));
        back.SetValue(row, F, Amount(totals_.ir));
        back.SetValue(row, H, Amount(totals_.da));
        back.SetValue(row, I, Amount(totals_.hra));
        // A missing CCA total leaves the cell empty rather than writing zero.
        back.SetValue(row, J, totals_.cca ? CellValue{*totals_.cca} : CellValue{});
        back.SetValue(row, K, Amount(totals_.gross));
        // The P.F. total goes to the column the lines used; Aided bills and options other than
        // Municipal and All010 write none.
        if (option_ == BillOption::Municipal) {
            back.SetValue(row, AC, Amount(totals_.pfShown));
        } else if (option_ == BillOption::All010) {
            back.SetValue(row, L, Amount(totals_.pfDeducted));
        }
        back.SetValue(row, AA, Amount(totals_.deductions));
        back.SetValue(row, Q, Amount(totals_.pt));
        back.SetValue(row, AB, Amount(totals_.Net()));
        back.SetValue(row, AD, Amount(totals_.cashColumn));
    }

    // The total row of a five-column schedule page; on the last page also the amount in
    // words, the signatures and the break that ends the schedule.
    static void CloseSchedulePage(Worksheet& sheet, int row, rules::Rupees amount,
                                  Signatures signatures, bool lastPage) {
        DrawCellBox(sheet, RangeRef{row, A, row, E}, BoxLine::Thick, MergeColumns{A, D});
        sheet.SetValue(row, A, std::string("Total :"));
        sheet.SetValue(row, E, Amount(amount));
        // A page that is not the last gets only its total row.
        if (!lastPage) {
            return;
        }
        sheets::CellRange words = sheet.Range(RangeRef{row + 1, A, row + 1, E});
        words.Merge();
        words.SetHorizontalAlignment(sheets::HAlign::Center);
        // This cannot be empty here, because the running totals at the last page equal the
        // whole-bill totals that PrepareBill already spelled.
        sheet.SetValue(row + 1, A, "( Rupees " + Words(amount).value_or("") + " )");
        if (signatures == Signatures::DdoOnly) {
            // The captions sit three rows below the words row; a DDO-only page puts its caption
            // under column D.
            sheet.SetValue(row + 4, D, std::string("Signature of the DDO"));
        } else {
            sheet.SetValue(row + 4, B, std::string("Signature of the DDO"));
            sheet.SetValue(row + 4, D, std::string(" Signature of STO"));
        }
        // This break ends the schedule's last printed page below the signatures.
        sheet.AddRowBreak(row + 5);
    }

    // The totals brought forward at the head of a five-column schedule page.
    static void OpenSchedulePage(Worksheet& sheet, Schedule schedule, int page,
                                 const std::string& label, rules::Rupees amount) {
        const SchedulePageRows rows = PageRows(schedule, page);
        // A break before the brought-forward row makes it the head of the new printed page.
        sheet.AddRowBreak(rows.carriedForward);
        DrawCellBox(sheet, RangeRef{rows.carriedForward, A, rows.carriedForward, E}, BoxLine::Thick,
                    MergeColumns{A, D});
        sheet.SetValue(rows.carriedForward, A, label);
        sheet.SetValue(rows.carriedForward, E, Amount(amount));
        // Continuation pages get thin outlines; only page 1 is drawn thick, by DrawFirstPages.
        DrawCellBox(sheet, RangeRef{rows.firstLine, A, rows.lastLine, E}, BoxLine::Thin);
    }

    // Closes page p of the employee schedule, the bank annexure and the P.F. schedule.
    void ClosePage(int page, bool lastPage) {
        // The employee, annexure and P.F. pages turn together because they share line positions;
        // P.Tax pages turn on their own in ClosePtPage.
        WriteBillTotalRow(PageRows(Schedule::Employees, page).total, "TOTAL :", BoxLine::Thick);
        CloseSchedulePage(s_.annexure, PageRows(Schedule::Annexure, page).total,
                          totals_.annexureCash, Signatures::DdoAndSto, lastPage);
        CloseSchedulePage(s_.gpf, PageRows(Schedule::Gpf, page).total, totals_.pfDeducted,
                          Signatures::DdoOnly, lastPage);
        if (lastPage) {
            return;
        }
        const int next = page + 1;
        // The next page's brought-forward row repeats the totals just written, so its later TOTAL
        // row runs on from them.
        const int carried = PageRows(Schedule::Employees, next).carriedForward;
        s_.back.AddRowBreak(carried);
        WriteBillTotalRow(carried, "B.F Total :", BoxLine::Thick);
        DrawLines(s_.back, Schedule::Employees, next, AE, BoxLine::Thin);
        OpenSchedulePage(s_.annexure, Schedule::Annexure, next, "B.F Total:", totals_.annexureCash);
        OpenSchedulePage(s_.gpf, Schedule::Gpf, next, "B.F Total:", totals_.pfDeducted);
    }

    void ClosePtPage(int page, bool lastPage) {
        CloseSchedulePage(s_.pt, PageRows(Schedule::Pt, page).total, totals_.pt,
                          Signatures::DdoAndSto, lastPage);
        if (!lastPage) {
            // The next P.Tax page opens with the running P.Tax total brought forward.
            OpenSchedulePage(s_.pt, Schedule::Pt, page + 1, "B.F Total :", totals_.pt);
        }
    }

    BillSheets& s_;
    BillOption option_;
    BillTotals totals_;
};

// A refusal carries no bill, only its message.
BillOutcome Refuse(std::string message) {
    return {std::nullopt, std::move(message)};
}

} // namespace

BillOutcome PrepareBill(BillSheets& sheets, const BillRequest& request,
                        const BillProgress& progress) {
    const std::vector<BillEntry>& ticked = request.ticked;
    // The count checks come first and write nothing to the sheets.
    if (static_cast<int>(ticked.size()) > kMaxBillEntries) {
        return Refuse(std::string(kTooManyTicked));
    }
    if (ticked.empty()) {
        return Refuse(std::string(kNoneTicked));
    }
    // The whole bill's totals first: the words they need must exist before anything is
    // written, so a refused bill leaves the workbook as it was.
    BillTotals whole;
    // The same Add the writer uses, so these totals equal what the writer reaches at its last
    // line.
    for (const BillEntry& entry : ticked) {
        whole.Add(entry, request.option);
    }
    const struct {
        const char* what;
        rules::Rupees amount;
    } spelled[] = {{"net amount", whole.Net()},
                   {"net amount plus one rupee", whole.Net() + 1},
                   {"bank annexure total", whole.annexureCash},
                   {"P.F. schedule total", whole.pfDeducted},
                   {"P.Tax schedule total", whole.pt}};
    // The first total that cannot be spelled refuses the whole bill, before any sheet changes.
    for (const auto& [what, amount] : spelled) {
        if (!Words(amount)) {
            return Refuse("The " + std::string(what) + " of the bill, " + std::to_string(amount) +
                          ", cannot be written in words (0 to 999999999). Check the stored "
                          "amounts of the ticked employees.");
        }
    }
    // The number of P.Tax schedule lines, zero when the option deducts no P.Tax; Write and
    // PtPagesFor both rely on it.
    const int withPt =
        DeductsPt(request.option)
            ? static_cast<int>(std::count_if(ticked.begin(), ticked.end(),
                                             [](const BillEntry& e) { return e.pt > 0; }))
            : 0;

    BillWriter writer(sheets, request.option);
    // Clearing comes before drawing, so the first pages are drawn on emptied sheets, and the lines
    // are then written into those drawn blocks.
    writer.Clear();
    writer.DrawFirstPages();
    writer.Write(ticked, withPt, progress);
    const BillTotals& totals = writer.Totals();

    // The month and year texts are joined with no separator into E2 of the P.F. sheet.
    sheets.gpf.SetValue("E2", Text(request.monthText + request.yearText));
    const rules::Rupees net = totals.Net();
    // Dereferencing the words is safe here, because the net was already spelled in the checks
    // above.
    PreparedBill bill{BillPagesFor(static_cast<int>(ticked.size())), PtPagesFor(withPt), totals,
                      *Words(net)};
    sheets::Worksheet& front = sheets.front;
    // The front page states the net twice, as an amount in V41 and in E17, and once in words in
    // h16.
    front.SetValue("V41", Amount(net));
    front.SetValue("E17", Amount(net));
    front.SetValue("h16", Text(bill.netInWords));
    front.SetValue("p2", "( Under rupees " + *Words(net + 1) + "  )");
    front.SetValue("V31", Amount(totals.pay));
    // Interim relief and the city allowance are part of the gross, so the abstract names
    // them too and adds up to the gross claim.
    front.SetValue("V32", Amount(totals.ir));
    front.SetValue("v33", Amount(totals.da));
    front.SetValue("v34", Amount(totals.hra));
    front.SetValue("V35", totals.cca ? CellValue{*totals.cca} : CellValue{});
    front.SetValue("v39", Amount(totals.gross));
    front.SetValue("v40", Amount(totals.deductions));
    front.SetValue("AF23", Amount(totals.pt));
    // Only All010 bills show a P.F. deduction on the front page; every other option shows 0.
    front.SetValue("AF42", Amount(request.option == BillOption::All010 ? totals.pfDeducted : 0));
    // The paper token and the 101 memorandum state the same amounts as the front page.
    sheets.token.SetValue("D15", Amount(totals.gross));
    sheets.form101.SetValue("G8", Amount(totals.gross));
    sheets.form101.SetValue("G9", Amount(totals.deductions));
    sheets.form101.SetValue("G10", Amount(net));
    // A prepared bill carries an empty refusal message.
    return {std::move(bill), {}};
}

} // namespace orvanel::documents
