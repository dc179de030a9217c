// One case end to end (checks, timeline, arrears statement), and a batch of 10,000
// generated cases of every kind: trained and untrained, both scale groups, promotions with
// and without FR22B, transfers, half-pay leave, every end month.

#include "engine/case_computation.h"
#include "rules/case_lists.h"
#include "rules/date.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using orvanel::engine::CaseInput;
using orvanel::rules::Date;

// The one case BM_OneCase prices: joined 1996, time scale two years later, promoted in 2009 with
// FR22B opted and the same HRA and CCA before and after the promotion.
CaseInput SampleCase() {
    CaseInput input;
    input.title = "Smt. ";
    input.employeeName = "K. Lakshmi";
    input.joiningDate = "15-06-1996";
    input.timeScaleDate = "15-06-1998";
    input.promotionDate = "12-11-2009";
    input.promotionPost = "S.A(Maths)";
    input.promotionHra = "12.5";
    input.promotionCca = "Other Mpl.Corp";
    input.hra = "12.5";
    input.cca = "Other Mpl.Corp";
    input.ddoCode = "27010801";
    input.endMonth = "Dec";
    input.fr22bOpted = true;
    return input;
}

// A small deterministic generator, so every run prices the same cases.
class Generator {
  public:
    // Returns a value from 0 to n - 1, so n must be positive; e.g. Below(12) gives 0 to 11. Each
    // call advances the one state, so every draw changes all later ones. The shift keeps the high
    // bits of the 64-bit state, which vary more than the low bits of a multiply-and-add step.
    int Below(int n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
    }
    // The day is capped at 28 so every month gives a valid date; both years are included, e.g.
    // DateIn(2009, 2010) gives 2009 or 2010.
    Date DateIn(int firstYear, int lastYear) {
        return Date::Of(firstYear + Below(lastYear - firstYear + 1), 1 + Below(12), 1 + Below(28));
    }

  private:
    // The fixed seed makes the sequence, and so all 10,000 cases, the same on every run.
    std::uint64_t state_ = 20100401;
};

// Copies out a list's entry by its position; callers draw the position below a bound that must
// stay within that list.
std::string Entry(orvanel::rules::ListEntries entries, int position) {
    return std::string(entries[static_cast<std::size_t>(position)]);
}

// Draws come in a fixed order and some only inside taken branches, so adding, removing or
// reordering a draw changes every case after it. Rough shares: a qualification date in 1 case of
// 5, a promotion in 1 of 3 (half of them with FR22B), a transfer in 1 of 4, half-pay leave in 1 of
// 6, a handicap in 1 of 10.
std::vector<CaseInput> GeneratedCases(int count) {
    Generator g;
    std::vector<CaseInput> cases;
    cases.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CaseInput input;
        const Date joining = g.DateIn(1990, 2007);
        input.joiningDate = joining.Text();
        input.timeScaleDate = joining.AddYears(2).Text();
        input.joiningAs = Entry(orvanel::rules::DesignationEntries(), g.Below(19));
        input.hra = Entry(orvanel::rules::HraEntries(), g.Below(4));
        input.cca = Entry(orvanel::rules::CityClassEntries(), g.Below(4));
        input.ddoCode = "27010801";
        // Positions 1 to 9 only; position 0 is never chosen.
        input.endMonth = Entry(orvanel::rules::EndMonthEntries(), 1 + g.Below(9));
        // Half the cases get 0 and half 72.
        input.januaryDaRate = g.Below(2) == 0 ? 0 : 72;
        input.physicallyHandicapped = g.Below(10) == 0;
        // The && skips the draw for cases without a handicap, so about 1 case in 20 gets the
        // allowance.
        input.readerAllowance = input.physicallyHandicapped && g.Below(2) == 0;
        if (g.Below(5) == 0) {
            input.qualificationDate = joining.AddYears(1 + g.Below(6)).Text();
        }
        if (g.Below(3) == 0) {
            // Promotion falls 3 to 12 years after joining, e.g. a 1996 joining gives 1999 to 2008.
            input.promotionDate = joining.AddYears(3 + g.Below(10)).Text();
            input.promotionPost = Entry(orvanel::rules::PromotionPostEntries(), 1 + g.Below(12));
            input.promotionHra = Entry(orvanel::rules::HraEntries(), g.Below(4));
            input.fr22bOpted = g.Below(2) == 0;
        }
        if (g.Below(4) == 0) {
            input.transferred = true;
            // Transfers always fall in 2009.
            input.transferDate = g.DateIn(2009, 2009).Text();
            input.transferHra = Entry(orvanel::rules::HraEntries(), g.Below(4));
        }
        if (g.Below(6) == 0) {
            const Date from = g.DateIn(2009, 2010);
            input.halfPayLeave = true;
            input.leaveFrom = from.Text();
            // Leave ends 0 to 89 days after it starts.
            input.leaveTo = from.AddDays(g.Below(90)).Text();
        }
        cases.push_back(input);
    }
    return cases;
}

// DoNotOptimize keeps the result, so the computation cannot be dropped as unused.
void BM_OneCase(benchmark::State& state) {
    const CaseInput input = SampleCase();
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvanel::engine::ComputeCase(input));
    }
}
BENCHMARK(BM_OneCase);

void BM_TenThousandCases(benchmark::State& state) {
    // Generated before the timed loop, so only ComputeCase is measured.
    const std::vector<CaseInput> cases = GeneratedCases(10000);
    for (auto _ : state) {
        for (const CaseInput& input : cases) {
            benchmark::DoNotOptimize(orvanel::engine::ComputeCase(input));
        }
    }
    // Counts every case priced, so the report shows cases per second rather than batches.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cases.size()));
}
BENCHMARK(BM_TenThousandCases)->Unit(benchmark::kMillisecond);

} // namespace
