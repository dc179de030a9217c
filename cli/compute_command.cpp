#include "cli/compute_command.h"

#include "cli/case_json.h"
#include "cli/input_error.h"
#include "engine/case_computation.h"

#include <ostream>

namespace orvanel::cli {

namespace {

int RunCompute(std::span<const std::string_view> args, Streams streams) {
    if (args.size() != 1) {
        throw InputError("Usage: orvanel-cli compute CASE.json|-");
    }
    const engine::CaseInput input = CaseInputFromJson(ReadJsonDocument(args[0], streams.in));
    const engine::CaseResult result = engine::ComputeCase(input);
    streams.out << CaseResultJson(result).dump(2) << '\n';
    return kExitDone;
}

} // namespace

Command ComputeCommand() {
    return {"compute", RunCompute};
}

} // namespace orvanel::cli
