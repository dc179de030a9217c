#include "engine/arrears_statement.h"

#include "engine/engine_error.h"
#include "engine/timeline_rows.h"
#include "rules/case_lists.h"
#include "rules/da_rates.h"

#include <algorithm>
#include <optional>

namespace orvanel::engine {

namespace {

using rules::Date;
using rules::Rupees;

constexpr Date kFirstDaPeriodEnd = Date::Of(2009, 6, 30);
constexpr Date kSecondDaPeriodStart = Date::Of(2009, 7, 1);
constexpr Date kCalendarYearEnd = Date::Of(2009, 12, 31);
constexpr Date kJanuaryDaStart = Date::Of(2010, 1, 1);
constexpr Date kLastEndDate = Date::Of(2010, 12, 31);
constexpr int kFirstBlockRow = 8;
constexpr int kBlockRows = 4;

struct Segment {
    Date start;
    Date end;
};

// Walks the segments of the statement, keeping the state the sheet is written with.
class StatementBuilder {
  public:
    StatementBuilder(std::vector<TimelineRow> rows, const Date& endDate, const CaseFacts& facts)
        : rows_(std::move(rows)), lastRow_(static_cast<int>(rows_.size())), endDate_(endDate),
          facts_(facts), next_(kArrearsFirstDay) {
        // Most statements have fewer blocks: they are not moved as it grows.
        out_.blocks.reserve(16);
    }

    Statement Build();

  private:
    const TimelineRow& Row(int row) const { return rows_[static_cast<std::size_t>(row - 1)]; }
    void ReadPointerRow();
    void AdvancePointer();
    void TakePromotion(const Segment& segment);
    void TakeTransfer(Segment& segment);
    void LeaveAndRest(Segment segment);
    void TakeLeave(Segment& segment);
    void WriteBlock(const Date& start, const Date& end, bool halfPay, const char* label);
    void WritePfSubtotal();
    void WriteEnd();

    const std::vector<TimelineRow> rows_;
    const int lastRow_;
    const Date endDate_;
    const CaseFacts& facts_;
    Statement out_;

    // The pointer: S, the timeline row whose pays are in force, and the next change date.
    int pointer_ = 0;
    Date next_;
    Rupees alreadyPay_ = 0;
    Rupees toBePay_ = 0;
    std::string reason_;

    double daRate_ = rules::kApril2009DaRate;
    double hraRate_ = 0;
    int cityClass_ = 0;
    Rupees readerAllowance_ = 0;
    bool promotionPending_ = false;
    bool transferPending_ = false;
    bool leavePending_ = false;

    int sheetRow_ = kFirstBlockRow;
    int serial_ = 1;
    char netColumn_ = 'L';
};

void StatementBuilder::ReadPointerRow() {
    // Row 0 is the heading row: no date, and pays of 0.
    if (pointer_ >= 1 && pointer_ <= lastRow_) {
        alreadyPay_ = Row(pointer_).alreadyFixed;
        toBePay_ = Row(pointer_).toBeFixed;
        reason_ = Row(pointer_).reason;
    }
}

void StatementBuilder::AdvancePointer() {
    ++pointer_;
    // Past the last row the changes go on a year apart, so the walk always ends.
    next_ = pointer_ < lastRow_ ? Row(pointer_ + 1).date : next_.AddYears(1);
    ReadPointerRow();
}

void StatementBuilder::TakePromotion(const Segment& segment) {
    if (!promotionPending_ || !(*facts_.promotionDate < segment.end)) {
        return;
    }
    if (PromotionBringsItsAllowances(*facts_.promotionDate)) {
        hraRate_ = facts_.promotionHraRate;
        cityClass_ = facts_.promotionCityClass;
    }
    promotionPending_ = false;
}

void StatementBuilder::TakeTransfer(Segment& segment) {
    if (!transferPending_ || !(*facts_.transferDate < segment.end)) {
        return;
    }
    const Date transfer = *facts_.transferDate;
    // The days before the transfer keep the old rates, leave included.
    if (transfer > segment.start) {
        LeaveAndRest({segment.start, transfer.AddDays(-1)});
    }
    reason_ = "Transfer";
    segment.start = std::max(segment.start, transfer);
    hraRate_ = facts_.transferHraRate;
    cityClass_ = facts_.transferCityClass;
    transferPending_ = false;
}

void StatementBuilder::TakeLeave(Segment& segment) {
    if (!leavePending_ || *facts_.leaveFrom > segment.end) {
        return;
    }
    const Date from = *facts_.leaveFrom;
    const Date to = *facts_.leaveTo;
    if (to < segment.start) {
        // The leave is over: unticked, as when it ends inside a segment.
        leavePending_ = false;
        out_.halfPayLeaveUsed = true;
        return;
    }
    if (from > segment.start) {
        WriteBlock(segment.start, from.AddDays(-1), false, "");
    }
    reason_ = "HPL";
    WriteBlock(std::max(segment.start, from), std::min(to, segment.end), true, "HPL");
    if (to < segment.end) {
        segment.start = to.AddDays(1);
        leavePending_ = false;
        out_.halfPayLeaveUsed = true;
    } else {
        // The leave goes on into the next segment.
        segment.start = segment.end.AddDays(1);
    }
    reason_.clear();
}

void StatementBuilder::LeaveAndRest(Segment segment) {
    TakeLeave(segment);
    WriteBlock(segment.start, segment.end, false, "");
    reason_.clear();
}

void StatementBuilder::WriteBlock(const Date& start, const Date& end, bool halfPay,
                                  const char* label) {
    if (end < start) {
        return;
    }
    PeriodRecord record = PeriodRow(PeriodTerms{
        .start = start,
        .end = end,
        .alreadyPay = alreadyPay_,
        .toBePay = toBePay_,
        .daRate = daRate_,
        .hraRate = hraRate_,
        .cityClass = cityClass_,
        .physicallyHandicapped = facts_.physicallyHandicapped,
        .readerAllowance = readerAllowance_,
        .halfPay = halfPay,
        .reason = reason_,
    });
    AddToTotals(out_.grandTotals, record);
    if (start >= kCashPartStart) {
        AddToTotals(out_.cashTotals, record);
    }
    out_.blocks.push_back(StatementBlock{
        .record = std::move(record),
        .label = label,
        .sheetRow = sheetRow_,
        .serial = serial_,
        .netColumn = netColumn_,
        .halfPay = halfPay,
    });
    sheetRow_ += kBlockRows;
    ++serial_;
}

void StatementBuilder::WritePfSubtotal() {
    out_.pfSubtotalRow = sheetRow_;
    out_.pfTotals = out_.grandTotals;
    out_.pfNet = out_.grandTotals.Net();
    netColumn_ = 'M';
    // The subtotal and the "Paid in Cash From" line take two rows of their own.
    sheetRow_ += 2;
}

void StatementBuilder::WriteEnd() {
    out_.cashTotalRow = sheetRow_;
    out_.grandTotalRow = sheetRow_ + 2;
    out_.summaryRow = sheetRow_ + 3;
    out_.cashNet = out_.cashTotals.Net();
    // The summary line's font covers the row below it as well.
    const int lastSheetRow = out_.summaryRow + 1;
    if (lastSheetRow > kLastStatementSheetRow) {
        throw EngineError("The arrears statement needs " + std::to_string(out_.blocks.size()) +
                          " blocks, down to sheet row " + std::to_string(lastSheetRow) +
                          "; the worksheet holds " + std::to_string(kLastStatementSheetRow) +
                          " rows. Reduce the worksheet rows dated after 01-04-2009.");
    }
}

Statement StatementBuilder::Build() {
    // S: the last row dated on or before 01-04-2009 (row 0 when none is); when that is the
    // last row itself, the row before it, whose successor is then taken up at once.
    pointer_ = lastRow_;
    while (pointer_ >= 1 && Row(pointer_).date > kArrearsFirstDay) {
        --pointer_;
    }
    if (pointer_ == lastRow_) {
        pointer_ = lastRow_ - 1;
    }
    next_ = Row(pointer_ + 1).date;
    ReadPointerRow();
    reason_.clear();

    hraRate_ = facts_.hraRate;
    cityClass_ = facts_.cityClass;
    if (facts_.readerAllowance) {
        const bool schoolAssistantOrAbove =
            facts_.promotionDate || facts_.designation > rules::kFirstHigherGroupDesignation;
        readerAllowance_ = schoolAssistantOrAbove ? 400 : 300;
    }
    promotionPending_ = facts_.promotionDate.has_value();
    transferPending_ = facts_.transfer && facts_.transferDate;
    leavePending_ = facts_.halfPayLeave;

    Segment segment{kArrearsFirstDay, kFirstDaPeriodEnd};
    std::optional<Date> savedEnd;
    for (;;) {
        while (next_ <= segment.start) {
            AdvancePointer();
        }
        // A change on the segment's last day splits it too, so new pays start on their day.
        if (segment.end >= next_) {
            savedEnd = segment.end;
            segment.end = next_.AddDays(-1);
        }
        TakePromotion(segment);
        TakeTransfer(segment);
        LeaveAndRest(segment);

        if (segment.end == kFirstDaPeriodEnd) {
            daRate_ = rules::kJuly2009DaRate;
            segment = {kSecondDaPeriodStart, facts_.janNda != 0 ? kCalendarYearEnd : kPfPartEnd};
        } else if (segment.end == kCalendarYearEnd) {
            if (facts_.janNda != 0) {
                daRate_ = facts_.janNda;
            }
            segment = {kJanuaryDaStart, kPfPartEnd};
        } else if (segment.end == kPfPartEnd) {
            WritePfSubtotal();
            segment = {kCashPartStart, endDate_};
        } else if (segment.end == endDate_) {
            WriteEnd();
            return out_;
        }
        if (savedEnd) {
            segment = {next_, *savedEnd};
            savedEnd.reset();
            reason_.clear();
            AdvancePointer();
        }
    }
}

} // namespace

bool PromotionBringsItsAllowances(const Date& promotionDate) {
    return promotionDate > kArrearsFirstDay;
}

Statement ArrearsStatement(const WorksheetTable& table, int lastRow, const Date& endDate,
                           const CaseFacts& facts) {
    // The segments run to 31-03-2010 and then to the end date: an end outside the cash year
    // would never be reached.
    if (endDate < kCashPartStart || endDate > kLastEndDate) {
        throw EngineError("The worksheet end date " + endDate.Text() +
                          " is not in April to December 2010; select the end date month");
    }
    if (lastRow < 1) {
        throw EngineError("The worksheet has no timeline rows");
    }
    return StatementBuilder(ReadTimelineRows(table, lastRow), endDate, facts).Build();
}

} // namespace orvanel::engine
