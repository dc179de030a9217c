#include "documents/roster_columns.h"
#include "documents/roster_template.h"
#include "sheets/cell_range.h"
#include "sheets/date_serial.h"
#include "sheets/workbook.h"
#include "sheets/xlsx_writer.h"
#include "tests/cli/cli_run.h"
#include "tests/sheets/external_tools.h"
#include "tests/support/temp_paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using orvanel::cli::testing::CliRun;
using orvanel::cli::testing::RunCli;
using orvanel::cli::testing::StartCli;
using orvanel::cli::testing::TempFile;
using orvanel::cli::testing::WaitCli;
namespace fs = std::filesystem;
namespace documents = orvanel::documents;
namespace sheets = orvanel::sheets;

// The README's sample case.
json SampleCase() {
    return json{{"SRI", "Smt. "},
                {"txtemp", "K. Lakshmi"},
                {"Designation", "S.G.T(Telugu)"},
                {"txtschool", "Z.P.H.School, Tenali"},
                {"DOJ", "15-06-1996"},
                {"DOTimeScale", "15-06-1998"},
                {"PromotionDate", "12-11-2009"},
                {"promopost", "S.A(Maths)"},
                {"HRA", "12.5"},
                {"CCA", "Other Mpl.Corp"},
                {"promohra", "12.5"},
                {"promocca", "Other Mpl.Corp"},
                {"enddatecombo", "Dec"},
                {"SRI2", "Sri "},
                {"ddoname", "P. Venkata Rao"},
                {"ddodesgn", "Head Master,Z.P.H.School,Tenali"},
                {"ddocode", "27010801"},
                {"TresId", "1234567"},
                {"PFAc", "GNT/12345"},
                {"BankAc", "0123456789"},
                {"FR22B", "yes"}};
}

// The sample case varied over a staff: trained and untrained teachers, with and without a
// promotion, transferred or not, on half pay leave or not, joining in other years and
// posts, worksheets ending in other months.
std::vector<json> Staff(int count) {
    const char* posts[] = {"S.G.T(Telugu)", "S.G.T(Urdu)", "L.P.(Telugu)", "L.P.(Hindi)", "P.E.T."};
    const char* months[] = {"Dec", "Sept", "June", "Nov"};
    std::vector<json> staff;
    for (int i = 0; i < count; ++i) {
        json c = SampleCase();
        c["txtemp"] = "K. Teacher " + std::to_string(i + 1);
        c["SRI"] = i % 3 == 0 ? "Sri " : "Smt. ";
        c["Designation"] = posts[i % 5];
        const int year = 1994 + i % 6;
        const std::string day = (i % 2 == 0 ? "15-06-" : "01-08-");
        c["DOJ"] = day + std::to_string(year);
        c["DOTimeScale"] = day + std::to_string(year + 2);
        c["enddatecombo"] = months[i % 4];
        if (i % 4 == 1) { // no promotion
            c.erase("PromotionDate");
            c.erase("promopost");
            c.erase("promohra");
            c.erase("promocca");
        }
        if (i % 5 == 2) { // untrained until the qualification
            c["qualificationdate"] = "10-06-" + std::to_string(year + 4);
        }
        if (i % 6 == 3) {
            c["Transfer09"] = true;
            c["Transferdate"] = "01-09-2009";
            c["transferhra"] = "20";
            c["transferCCA"] = "Hyderbad/Sec";
        }
        if (i % 7 == 4) {
            c["hpl"] = true;
            c["hplfrmdt"] = "01-10-2009";
            c["hpltodt"] = "20-10-2009";
        }
        if (i % 8 == 5) {
            c["PHA"] = true;
            c["RA"] = true;
        }
        if (i % 9 == 6) {
            c["FR22B"] = "no";
        }
        staff.push_back(c);
    }
    return staff;
}

// How a roster row holds a case value: dates and texts as text, ticks and the FR22B answer
// as Yes/No.
sheets::CellValue RosterCell(const documents::RosterColumn& column, const json& value) {
    if (value.is_boolean()) {
        return std::string(value.get<bool>() ? "Yes" : "No");
    }
    const std::string text = value.get<std::string>();
    if (column.kind == documents::RosterKind::YesNo) {
        return std::string(text == "yes" ? "Yes" : "No");
    }
    return text;
}

// A roster of the cases, as the template is filled in.
fs::path WriteRoster(const std::vector<json>& cases, const fs::path& file) {
    const auto book = documents::RosterTemplate();
    sheets::Worksheet& sheet = book->Sheet(std::string(documents::kRosterSheet));
    const auto columns = documents::RosterColumns();
    for (std::size_t r = 0; r < cases.size(); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const auto value = cases[r].find(std::string(columns[c].key));
            if (value != cases[r].end()) {
                sheet.SetValue(static_cast<int>(r) + 2, static_cast<int>(c) + 1,
                               RosterCell(columns[c], *value));
            }
        }
    }
    sheets::WriteXlsx(*book, file);
    return file;
}

struct Folders {
    ::orvanel::testing::TempFolder temp{"orvanel_roster_"};
    fs::path root = temp.Path();

    fs::path Data(const std::string& name) const {
        fs::create_directories(root / name);
        return root / name;
    }

    static CliRun Roster(const std::string& call, const fs::path& roster, const fs::path& data,
                         std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"roster", call, roster.string(), "--data-dir",
                                         data.string()};
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(args);
    }

    static json Stored(const fs::path& data) {
        const CliRun list = RunCli({"store", "list", "--data-dir", data.string()});
        EXPECT_EQ(list.exitCode, 0) << list.err;
        return json::parse(list.out);
    }

    static std::set<std::string> Files(const fs::path& folder) {
        std::set<std::string> names;
        if (fs::exists(folder)) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                names.insert(entry.path().filename().string());
            }
        }
        return names;
    }
};

// The stored records without the store's own row numbers, which differ between stores.
json WithoutRows(json records) {
    for (json& record : records) {
        record.erase("row");
    }
    return records;
}

TEST(CliRoster, TemplateChecksAsEmptyAndNamesItsColumns) {
    const Folders folders;
    const fs::path roster = folders.root / "roster.xlsx";
    const CliRun made = RunCli({"roster", "template", roster.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(json::parse(made.out)["columns"], documents::RosterColumns().size());
    const CliRun check = Folders::Roster("check", roster, folders.Data("data"));
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(json::parse(check.out), json::array());
}

// Thirty teachers: each record the run stores is the one the case call stores for the row,
// in roster order, and every case's documents are written with the summary beside them.
TEST(CliRoster, ARunStoresWhatTheCaseCallStoresForEveryRow) {
    const Folders folders;
    const std::vector<json> staff = Staff(30);
    const fs::path roster = WriteRoster(staff, folders.root / "roster.xlsx");
    const fs::path rosterData = folders.Data("roster-data");
    const fs::path out = folders.root / "out";

    const CliRun run = Folders::Roster("run", roster, rosterData, {"--out", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    // More than twenty rows: the progress line, ended.
    EXPECT_NE(run.err.find("Roster: case 30 of 30 written\n"), std::string::npos) << run.err;
    const json report = json::parse(run.out);
    ASSERT_EQ(report.size(), staff.size());

    const fs::path caseData = folders.Data("case-data");
    const fs::path caseOut = folders.root / "case-out";
    std::set<std::string> expectedFiles = {"roster-summary.xlsx", "roster-summary.pdf"};
    for (std::size_t i = 0; i < staff.size(); ++i) {
        SCOPED_TRACE(staff[i]["txtemp"].get<std::string>());
        EXPECT_EQ(report[i]["row"], i + 2);
        EXPECT_EQ(report[i]["name"], staff[i]["txtemp"]);
        EXPECT_EQ(report[i]["ok"], true) << report[i]["errors"].dump();
        const CliRun one = RunCli({"case", TempFile(staff[i].dump()), "--out", caseOut.string(),
                                   "--data-dir", caseData.string()});
        ASSERT_EQ(one.exitCode, 0) << one.err;
        EXPECT_EQ(report[i]["record"], json::parse(one.out)["record"]);
        expectedFiles.insert(staff[i]["txtemp"].get<std::string>() + ".xlsx");
        expectedFiles.insert(staff[i]["txtemp"].get<std::string>() + ".pdf");
    }
    EXPECT_EQ(WithoutRows(Folders::Stored(rosterData)), WithoutRows(Folders::Stored(caseData)));
    EXPECT_EQ(Folders::Files(out), expectedFiles);
}

// Two rows the case window would refuse: the report names exactly their rows and columns,
// and neither a check nor a run writes or stores anything; skipping them runs the rest.
TEST(CliRoster, FailingRowsAreReportedAndNothingIsStored) {
    const Folders folders;
    std::vector<json> staff = Staff(24);
    staff[3]["promopost"] = "--- Select ---"; // a promotion date without a post
    staff[17]["DOJ"] = "31-02-1996";          // no calendar day
    const fs::path roster = WriteRoster(staff, folders.root / "roster.xlsx");
    const fs::path data = folders.Data("data");
    const fs::path out = folders.root / "out";

    const json expectedErrors = {
        {{"row", 5},
         {"errors", {{{"column", "Promotion Post"}, {"message", "Select Proper Promotion Post"}}}}},
        {{"row", 19},
         {"errors",
          {{{"column", "Date of Joining"},
            {"message",
             "Date of Joining: \"31-02-1996\" is not a valid date; enter it as dd-mm-yyyy"}}}}}};
    const auto failingRows = [](const CliRun& result) {
        json failing = json::array();
        for (const json& entry : json::parse(result.out)) {
            if (!entry["ok"].get<bool>()) {
                failing.push_back({{"row", entry["row"]}, {"errors", entry["errors"]}});
            }
        }
        return failing;
    };
    const CliRun run = Folders::Roster("run", roster, data, {"--out", out.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "2 of 24 roster rows fail the case checks; nothing was written or stored\n");
    EXPECT_EQ(failingRows(run), expectedErrors);
    const CliRun check = Folders::Roster("check", roster, data);
    EXPECT_EQ(check.exitCode, 2);
    EXPECT_EQ(check.err, "2 of 24 roster rows fail the case checks; the report names each\n");
    EXPECT_EQ(json::parse(check.out).size(), 24u);
    EXPECT_EQ(failingRows(check), expectedErrors);
    EXPECT_EQ(Folders::Stored(data), json::array());
    EXPECT_EQ(Folders::Files(out), std::set<std::string>{});

    // Skipping them, the others are stored and the DDO's bill made with them ticked.
    const std::string bill =
        TempFile(R"({"BillKind": 1, "option": "bill010", "billdate": "052010"})");
    const CliRun skipping = Folders::Roster(
        "run", roster, data, {"--out", out.string(), "--skip-failing", "--bill", bill});
    EXPECT_EQ(skipping.exitCode, 0) << skipping.err;
    EXPECT_TRUE(skipping.err.ends_with(
        "Roster: case 22 of 22 written\n2 of 24 roster rows failed and were skipped; the "
        "report names each\n"))
        << skipping.err;
    EXPECT_EQ(failingRows(skipping), expectedErrors);
    EXPECT_EQ(Folders::Stored(data).size(), 22u);
    EXPECT_TRUE(fs::exists(out / "paybill.pdf"));
    EXPECT_TRUE(fs::exists(out / "paybill.xlsx"));
    EXPECT_EQ(Folders::Files(out).size(), 22u * 2 + 4);
    // Run again, every stored teacher is a possible duplicate of the stored case.
    const CliRun again =
        Folders::Roster("run", roster, data, {"--out", out.string(), "--skip-failing"});
    EXPECT_EQ(again.exitCode, 2);
    const json first = json::parse(again.out)[0]["errors"];
    EXPECT_EQ(first, json::parse(R"([{"column": "Name of the Employee", "message": "A case of )"
                                 R"(K. Teacher 1 (joined 15-06-1994) is already stored for )"
                                 R"(DDO 27010801, in row 2 of the store"}])"));
    EXPECT_EQ(Folders::Stored(data).size(), 22u);
}

// Two case calls for one teacher started together, and a roster run beside a case call for
// one of its teachers: the possible-duplicate check and the write are one change under the
// store's lock, so the teacher is stored once however the runs fall.
TEST(CliRoster, OneTeacherStoredByTwoRunsAtOnceIsStoredOnce) {
    const Folders folders;
    const std::vector<json> staff = Staff(3);
    const fs::path roster = WriteRoster(staff, folders.root / "roster.xlsx");
    const auto storedOf = [](const fs::path& data, const json& teacher) {
        int count = 0;
        for (const json& record : Folders::Stored(data)) {
            count += record["EMPNAME"] == teacher["txtemp"] ? 1 : 0;
        }
        return count;
    };
    const auto caseCall = [&](const json& teacher, const fs::path& data, const std::string& out) {
        return StartCli({"case", TempFile(teacher.dump()), "--out", (folders.root / out).string(),
                         "--data-dir", data.string()});
    };
    for (int round = 0; round < 6; ++round) {
        const fs::path data = folders.Data("cases-" + std::to_string(round));
        const auto first = caseCall(staff[0], data, "a");
        const auto second = caseCall(staff[0], data, "b");
        const CliRun one = WaitCli(first);
        const CliRun other = WaitCli(second);
        EXPECT_EQ((one.exitCode == 0 ? 1 : 0) + (other.exitCode == 0 ? 1 : 0), 1)
            << one.err << other.err;
        EXPECT_EQ(storedOf(data, staff[0]), 1) << "round " << round;
    }
    for (int round = 0; round < 3; ++round) {
        const fs::path data = folders.Data("roster-" + std::to_string(round));
        const auto run = StartCli({"roster", "run", roster.string(), "--out",
                                   (folders.root / "r").string(), "--data-dir", data.string()});
        const auto beside = caseCall(staff[1], data, "c");
        WaitCli(run);
        WaitCli(beside);
        EXPECT_EQ(storedOf(data, staff[1]), 1) << "round " << round;
    }
}

// A store that others cannot read keeps the documents from them too: the case call's and
// the roster's files, and the folders made for them.
TEST(CliRoster, DocumentsAreAsPrivateAsTheStore) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps files private by their folder's access list, which new "
                    "files take on; there are no permission bits to compare";
#else
    const Folders folders;
    const fs::path data = folders.Data("data");
    ASSERT_EQ(
        RunCli({"store", "append", "-", "--data-dir", data.string()}, R"({"EMPNAME": "K.Ravi"})")
            .exitCode,
        0);
    fs::permissions(data / "DATA.xlsx", fs::perms::owner_read | fs::perms::owner_write);
    const fs::path caseOut = folders.root / "case" / "out";
    ASSERT_EQ(RunCli({"case", TempFile(Staff(4)[3].dump()), "--out", caseOut.string(), "--data-dir",
                      data.string()})
                  .exitCode,
              0);
    const fs::path rosterOut = folders.root / "roster-out";
    const fs::path roster = WriteRoster(Staff(3), folders.root / "roster.xlsx");
    ASSERT_EQ(Folders::Roster("run", roster, data, {"--out", rosterOut.string()}).exitCode, 0);
    const auto mode = [](const fs::path& path) {
        struct stat status {};
        stat(path.c_str(), &status);
        return status.st_mode & 0777;
    };
    for (const fs::path& folder : {caseOut.parent_path(), caseOut, rosterOut}) {
        EXPECT_EQ(mode(folder), 0700u) << folder;
    }
    for (const fs::path& folder : {caseOut, rosterOut}) {
        ASSERT_FALSE(Folders::Files(folder).empty());
        for (const std::string& name : Folders::Files(folder)) {
            EXPECT_EQ(mode(folder / name), 0600u) << name;
        }
    }
#endif
}

// A run ended by SIGTERM removes the documents it wrote and stores nothing; the next run
// into the folder removes the temporaries a killed run left (those of its own files, and
// any other of ours an hour old), and nothing else.
TEST(CliRoster, AStoppedRunLeavesNothingAndTheNextRemovesStaleTemporaries) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no SIGTERM to send another process; Ctrl+C reaches only a "
                    "console's own programs";
#else
    const Folders folders;
    const std::vector<json> staff = Staff(12);
    const fs::path roster = WriteRoster(staff, folders.root / "roster.xlsx");
    const fs::path data = folders.Data("data");
    const fs::path out = folders.root / "out";
    const auto started = StartCli(
        {"roster", "run", roster.string(), "--out", out.string(), "--data-dir", data.string()});
    for (int wait = 0; wait < 1200 && Folders::Files(out).size() < 4; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(started.pid, SIGTERM);
    const CliRun stopped = WaitCli(started);
    EXPECT_EQ(stopped.exitCode, 2);
    EXPECT_EQ(stopped.err, "The roster run was stopped before its cases were stored; the "
                           "documents it wrote were removed and nothing was stored\n");
    EXPECT_EQ(Folders::Files(out), std::set<std::string>{});
    EXPECT_EQ(Folders::Stored(data).size(), 0u);

    fs::create_directories(out); // the stopped run removed the folder it had made
    const auto make = [&](const std::string& name) {
        std::ofstream(out / name) << "left by a killed run";
        return out / name;
    };
    make(".K. Teacher 1.xlsx.1804289383.tmp");
    fs::last_write_time(make(".old.xlsx.846930886.tmp"),
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    make(".fresh.xlsx.1681692777.tmp");
    make("notes.tmp");
    ASSERT_EQ(Folders::Roster("run", WriteRoster({staff[0]}, folders.root / "one.xlsx"), data,
                              {"--out", out.string()})
                  .exitCode,
              0);
    EXPECT_EQ(Folders::Files(out),
              (std::set<std::string>{".fresh.xlsx.1681692777.tmp", "K. Teacher 1.pdf",
                                     "K. Teacher 1.xlsx", "notes.tmp", "roster-summary.pdf",
                                     "roster-summary.xlsx"}));
#endif
}

// An output folder on a full disk: one line names the case whose documents could not be
// written and why, and nothing is stored.
TEST(CliRoster, AFullDiskNamesTheCaseAndTheCause) {
    const Folders folders;
    const fs::path out = folders.root / "out";
    fs::create_directories(out);
    if (std::system(
            ("mount -t tmpfs -o size=256k tmpfs '" + out.string() + "' 2>/dev/null").c_str()) !=
        0) {
        GTEST_SKIP() << "no small disk can be mounted here (it needs the superuser)";
    }
    {
        std::ofstream filler(out / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    const fs::path data = folders.Data("data");
    const CliRun run = Folders::Roster("run", WriteRoster(Staff(2), folders.root / "roster.xlsx"),
                                       data, {"--out", out.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with("The documents of K. Teacher 1 (roster row 2) could not be "
                                    "written: "))
        << run.err;
    EXPECT_NE(run.err.find((out / "K. Teacher 1.").string()), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.find("the disk is full") != std::string::npos ||
                run.err.find("No space left on device") != std::string::npos)
        << run.err;
    EXPECT_TRUE(run.err.ends_with("; nothing was stored\n")) << run.err;
    EXPECT_EQ(Folders::Files(out), std::set<std::string>{"filler"});
    EXPECT_EQ(std::system(("umount '" + out.string() + "'").c_str()), 0);
    EXPECT_FALSE(fs::exists(data / "DATA.xlsx") && !Folders::Stored(data).empty());
}

// The same staff typed into a spreadsheet program: real date cells, numbers as numbers,
// blanks after texts, saved again by LibreOffice. It stores the same records.
TEST(CliRoster, ARosterSavedByLibreOfficeGivesTheSameRecords) {
    const Folders folders;
    const std::vector<json> staff = Staff(6);
    const fs::path typed = folders.root / "typed";
    fs::create_directories(typed);
    {
        const auto book = documents::RosterTemplate();
        sheets::Worksheet& sheet = book->Sheet(std::string(documents::kRosterSheet));
        const auto columns = documents::RosterColumns();
        for (std::size_t r = 0; r < staff.size(); ++r) {
            const int row = static_cast<int>(r) + 2;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const int col = static_cast<int>(c) + 1;
                const auto value = staff[r].find(std::string(columns[c].key));
                if (value == staff[r].end()) {
                    continue;
                }
                sheets::CellValue cell = RosterCell(columns[c], *value);
                const std::string text = sheets::ValueText(cell);
                sheet.SetFormat(row, col, {});
                if (columns[c].kind == documents::RosterKind::Date) {
                    const int day = std::stoi(text.substr(0, 2));
                    const int month = std::stoi(text.substr(3, 2));
                    const int year = std::stoi(text.substr(6));
                    cell = sheets::DateSerial(std::chrono::year{year} /
                                              std::chrono::month{static_cast<unsigned>(month)} /
                                              std::chrono::day{static_cast<unsigned>(day)});
                    sheet.At(row, col).SetNumberFormat("dd/mm/yyyy");
                } else if (columns[c].key == "HRA" || columns[c].key == "ddocode" ||
                           columns[c].key == "TresId") {
                    cell = std::stod(text);
                } else {
                    cell = text + "  ";
                }
                sheet.SetValue(row, col, cell);
            }
        }
        sheets::WriteXlsx(*book, typed / "roster.xlsx");
    }
    const auto office = sheets::testing::LibreOffice::In(folders.root / "profile");
    if (!office) {
        READER_MISSING() << "LibreOffice is not installed";
    }
    const fs::path saved = folders.root / "saved";
    ASSERT_TRUE(office->Convert("xlsx", {typed / "roster.xlsx"}, saved));

    const fs::path textRoster = WriteRoster(staff, folders.root / "text-roster.xlsx");
    const CliRun byText = Folders::Roster("run", textRoster, folders.Data("text-data"),
                                          {"--out", (folders.root / "out1").string()});
    ASSERT_EQ(byText.exitCode, 0) << byText.err;
    const CliRun bySpreadsheet =
        Folders::Roster("run", saved / "roster.xlsx", folders.Data("office-data"),
                        {"--out", (folders.root / "out2").string()});
    ASSERT_EQ(bySpreadsheet.exitCode, 0) << bySpreadsheet.err << bySpreadsheet.out;
    EXPECT_EQ(json::parse(bySpreadsheet.out), json::parse(byText.out));
}

} // namespace
