// How long orvanel-cli takes, start to end, for each command that writes no papers: compute,
// words, capitalize, store list, store append, da show and roster check. Each is a process
// of its own, timed by hyperfine (installed) over a store of 200 records and a roster of 20
// teachers; the program's start (the libraries it loads and relocates) is most of each.
//   build-rel/start_bench [hyperfine options, e.g. --runs 50 --export-markdown FILE]
// ORVANEL_CLI=PATH times another build's orvanel-cli on the same files, for a before and after.
// With LD_DEBUG=statistics orvanel-cli prints its relocations, and `ldd` lists what it loads.
#include "bench/stored_cases.h"
#include "documents/roster_columns.h"
#include "documents/roster_template.h"
#include "sheets/workbook.h"
#include "sheets/xlsx_writer.h"
#include "store/data_template.h"
#include "store/record_table.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace orvanel;
namespace fs = std::filesystem;

constexpr int kStoredRecords = 200;
constexpr int kRosterTeachers = 20;

// The sample case's texts as a roster row's cells: check boxes as Yes or No.
std::string CellText(const nlohmann::json& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? "Yes" : "No";
    }
    return value.is_string() ? value.get<std::string>() : value.dump();
}

void WriteFixtures(const fs::path& root, const nlohmann::json& sample) {
    fs::remove_all(root);
    fs::create_directories(root / "data");
    const auto store = store::NewDataWorkbook();
    store::RecordTable table(store->Sheet("DATA"), "DATA.xlsx");
    for (int k = 1; k <= kStoredRecords; ++k) {
        table.Append(bench::StoredCase(k, "2701" + std::to_string(1000 + k % 20)));
    }
    sheets::WriteXlsx(*store, root / "data" / "DATA.xlsx");
    fs::copy(root / "data", root / "append", fs::copy_options::recursive);

    const auto roster = documents::RosterTemplate();
    sheets::Worksheet& sheet = roster->Sheet(std::string(documents::kRosterSheet));
    const auto columns = documents::RosterColumns();
    for (int i = 0; i < kRosterTeachers; ++i) {
        nlohmann::json teacher = sample;
        teacher["txtemp"] = "K. Teacher " + std::to_string(i + 1);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const auto found = teacher.find(std::string(columns[c].key));
            if (found != teacher.end()) {
                sheet.SetValue(i + 2, static_cast<int>(c) + 1, CellText(*found));
            }
        }
    }
    sheets::WriteXlsx(*roster, root / "roster.xlsx");
    std::ofstream(root / "record.json") << R"({"EMPNAME": "K. Lakshmi", "DDOCODE": "27010801"})";
}

} // namespace

int main(int argc, char** argv) {
    const fs::path root = fs::temp_directory_path() / "orvanel_start_bench";
    const fs::path sampleCase = fs::path(ORVANEL_SOURCE_DIR) / "samples" / "case.json";
    WriteFixtures(root, nlohmann::json::parse(std::ifstream(sampleCase)));

    const char* other = std::getenv("ORVANEL_CLI");
    const std::string cli = std::string(other ? other : ORVANEL_CLI) + " ";
    const std::string data = " --data-dir " + (root / "data").string();
    const std::string append = (root / "append").string();
    struct Timed {
        std::string name;
        std::string arguments;
        std::string prepare = "true";
    };
    const std::vector<Timed> commands = {
        {"compute", "compute " + sampleCase.string()},
        {"words", "words 1234.00"},
        {"capitalize", "capitalize sri-rama-school"},
        {"store list", "store list" + data},
        // Each run appends to the same store of 200 records.
        {"store append",
         "store append " + (root / "record.json").string() + " --data-dir " + append,
         "cp " + (root / "data" / "DATA.xlsx").string() + " " + append},
        {"da show", "da show" + data},
        {"roster check", "roster check " + (root / "roster.xlsx").string() + data},
    };
    std::vector<std::string> args = {"hyperfine", "-N", "--warmup", "5"};
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    for (const Timed& command : commands) {
        args.insert(args.end(),
                    {"--prepare", command.prepare, "-n", command.name, cli + command.arguments});
    }
    std::vector<char*> argvOut;
    for (std::string& a : args) {
        argvOut.push_back(a.data());
    }
    argvOut.push_back(nullptr);
    ::execvp("hyperfine", argvOut.data());
    std::perror("hyperfine");
    return 1;
}
