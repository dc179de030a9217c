#include "documents/roster_check.h"

#include "documents/case_record.h"
#include "documents/roster_case.h"
#include "engine/case_computation.h"
#include "store/possible_duplicate.h"

#include <string>
#include <unordered_map>

namespace orvanel::documents {
namespace {

std::string HeaderOf(engine::CaseField field) {
    const RosterColumn* column = RosterColumnOfField(field);
    return column ? std::string(column->header) : std::string();
}

// The first fault of the case as the window's checks and the engine find it.
std::optional<RosterProblem> CaseFault(const engine::CaseInput& input,
                                       std::optional<store::Record>& record) {
    try {
        const engine::CaseResult result = engine::ComputeCase(input);
        record = CaseRecord(input, result.facts, result.statement);
        return std::nullopt;
    } catch (const engine::CaseRefused& refused) {
        return RosterProblem{HeaderOf(refused.refusal().field), refused.what()};
    } catch (const engine::CaseInputError& error) {
        return RosterProblem{HeaderOf(error.field()), error.what()};
    } catch (const std::exception& error) {
        // Faults of the case as a whole: a pay outside its master scale, a statement too
        // long for its sheet.
        return RosterProblem{std::string(), error.what()};
    }
}

} // namespace

std::string_view RosterNameHeader() {
    return RosterColumnOfKey("txtemp")->header;
}

std::vector<RosterCase> CheckRoster(const std::vector<RosterRow>& rows, double januaryDaRate,
                                    std::span<const store::StoredRecord> stored) {
    // The rule's key of each stored case, the newest one kept, as the case call names it;
    // each key worked out once, so a large store costs no more per teacher than a small one.
    std::unordered_map<std::string, const store::StoredRecord*> newestStored;
    for (const store::StoredRecord& one : stored) {
        if (std::string key = store::PossibleDuplicateKey(one.record); !key.empty()) {
            newestStored[std::move(key)] = &one;
        }
    }
    std::unordered_map<std::string, int> firstRosterRow; // of the cases found sound so far
    std::vector<RosterCase> cases;
    cases.reserve(rows.size());
    for (const RosterRow& row : rows) {
        RosterCase checked{.row = row.row,
                           .name = {},
                           .input = RosterCaseInput(row, januaryDaRate),
                           .problems = row.problems,
                           .record = std::nullopt};
        checked.name = checked.input.employeeName;
        if (checked.problems.empty()) {
            if (auto fault = CaseFault(checked.input, checked.record)) {
                checked.problems.push_back(std::move(*fault));
                checked.record.reset();
            }
        }
        const std::string key =
            checked.record ? store::PossibleDuplicateKey(*checked.record) : std::string();
        if (!key.empty()) {
            if (const auto found = newestStored.find(key); found != newestStored.end()) {
                const store::StoredRecord& other = *found->second;
                checked.problems.push_back({std::string(RosterNameHeader()),
                                            store::AlreadyStoredText(other.record) + ", in row " +
                                                std::to_string(other.row) + " of the store"});
            }
        }
        if (checked.problems.empty() && !key.empty()) {
            if (const auto earlier = firstRosterRow.find(key); earlier != firstRosterRow.end()) {
                checked.problems.push_back(
                    {std::string(RosterNameHeader()),
                     "The same teacher (name, date of joining and DDO code) as roster row " +
                         std::to_string(earlier->second)});
            }
        }
        if (!checked.problems.empty()) {
            checked.record.reset();
        } else if (!key.empty()) {
            firstRosterRow.emplace(key, checked.row);
        }
        cases.push_back(std::move(checked));
    }
    return cases;
}

} // namespace orvanel::documents
