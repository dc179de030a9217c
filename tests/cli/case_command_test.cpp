/*
 * Tests the case command end to end by running the command-line program as a child process through
 * RunCli. Each test builds a fresh Folders pair, runs the command and checks the exit code,
 * standard output, standard error, the documents left in out/ and the records RecordStore reads
 * back from data/. A successful run prints the compute command's result plus one "record" object.
 * A refusal must exit with code 2 and leave no document and no new record.
 */
#include "store/record_store.h"
#include "tests/cli/cli_run.h"
#include "tests/cli/sample_case.h"
#include "tests/support/temp_paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using orvanel::cli::testing::CliRun;
using orvanel::cli::testing::RunCli;
using orvanel::cli::testing::SampleCase;
using orvanel::cli::testing::TempFile;
namespace fs = std::filesystem;

// A fresh folder for one test: data/ (the store) and out/ (the documents).
struct Folders {
    ::orvanel::testing::TempFolder temp{"orvanel_case_"};
    // Default member initialisers run in declaration order, so temp must stay declared before
    // root, data and out, which all derive from its path.
    fs::path root = temp.Path();
    fs::path data = root / "data";
    fs::path out = root / "out";

    // Only data/ is created here; out/ is left to the program, and OutputFiles treats a missing
    // out/ as holding no files.
    Folders() { fs::create_directories(data); }

    // Writes the case to a temporary file and runs "case FILE --out OUT --data-dir DATA", then
    // appends the extra arguments in more, e.g. {"--stored", "add"}.
    CliRun Case(const json& input, std::vector<std::string> more = {}) const {
        std::vector<std::string> args = {"case",       TempFile(input.dump()), "--out",
                                         out.string(), "--data-dir",           data.string()};
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(args);
    }

    // Returns bare file names, not paths, so the tests can compare them with literal sets; a
    // missing out/ gives an empty set, which the refusal tests rely on.
    std::set<std::string> OutputFiles() const {
        std::set<std::string> names;
        if (fs::exists(out)) {
            for (const auto& entry : fs::directory_iterator(out)) {
                names.insert(entry.path().filename().string());
            }
        }
        return names;
    }
};

TEST(CliCase, WritesTheDocumentsStoresTheRecordAndPrintsBoth) {
    const Folders folders;
    const CliRun run = folders.Case(SampleCase());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folders.OutputFiles(), (std::set<std::string>{"K. Lakshmi.pdf", "K. Lakshmi.xlsx"}));

    // The compute result, and one key more.
    const nlohmann::ordered_json result = nlohmann::ordered_json::parse(run.out);
    // Removing "record" must leave exactly what compute prints for the same input; ordered_json
    // keeps the printed key order for the comparison.
    nlohmann::ordered_json withoutRecord = result;
    withoutRecord.erase("record");
    const CliRun compute = RunCli({"compute", TempFile(SampleCase().dump())});
    EXPECT_EQ(withoutRecord, nlohmann::ordered_json::parse(compute.out));

    const nlohmann::ordered_json& record = result.at("record");
    // 33 entries are the 32 stored fields plus the row they went into.
    ASSERT_EQ(record.size(), 33u); // the fields and the row they are stored in
    // The record prints its fields first and its row last.
    EXPECT_EQ(record.begin().key(), "EMPNAME");
    EXPECT_EQ((--record.end()).key(), "row");
    // The first record stored in an empty store is reported in row 2.
    EXPECT_EQ(record.at("row"), 2);
    EXPECT_EQ(record.at("EMPNAME"), "K. Lakshmi");
    EXPECT_EQ(record.at("DDOCODE"), "27010801");
    EXPECT_EQ(record.at("DOPROMO"), "12-11-2009");
    // Fields the case leaves unset print as null rather than as empty text.
    EXPECT_TRUE(record.at("DOQUALIFICATION").is_null());
    EXPECT_TRUE(record.at("BANKAC").is_null());
    EXPECT_EQ(record.at("PROMOHRA"), 12.5);
    EXPECT_EQ(record.at("TRANSFERHRA"), 0);
    // The money fields must equal the computed totals that the same output prints.
    EXPECT_EQ(record.at("PAY"), result.at("grandTotals").at("pay"));
    EXPECT_EQ(record.at("GROSS"), result.at("grandTotals").at("total"));
    EXPECT_EQ(record.at("CRTOPF"), result.at("pfNet"));
    EXPECT_EQ(record.at("CASH"), result.at("cashNet"));

    // Reading the store separately from the program confirms that the record really reached the
    // file.
    orvanel::store::RecordStore store(folders.data);
    const auto records = store.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Get(orvanel::store::Field::EMPNAME),
              orvanel::store::FieldValue("K. Lakshmi"));
    EXPECT_EQ(records[0].Get(orvanel::store::Field::CASH),
              orvanel::store::FieldValue(result.at("cashNet").get<double>()));

    // Confirming the same case again adds a second record when asked to.
    ASSERT_EQ(folders.Case(SampleCase(), {"--stored", "add"}).exitCode, 0);
    EXPECT_EQ(store.Records().size(), 2u);
}

// A possible duplicate of a stored case (the name typed with other blanks and letter case)
// is refused naming the stored row; --stored replace puts it in the newest such record's row,
// --stored add stores another.
TEST(CliCase, APossibleDuplicateIsRefusedUnlessReplacedOrAdded) {
    const Folders folders;
    // The first run stores the record in row 2, which the refusal message below must name.
    ASSERT_EQ(folders.Case(SampleCase()).exitCode, 0);
    // The first run's documents are removed so that the OutputFiles check after the refusal sees
    // only what the refused run wrote.
    fs::remove_all(folders.out);
    json again = SampleCase();
    // The name differs from the stored one only in blanks and letter case. The new TresId lets the
    // later checks tell which record holds which case.
    again["txtemp"] = " k.  LAKSHMI";
    again["TresId"] = "7654321";

    const CliRun refused = folders.Case(again);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "A case of K. Lakshmi (joined 15-06-1996) is already stored for DDO "
                           "27010801, in row 2 of " +
                               (folders.data / "DATA.xlsx").string() +
                               "; nothing was written. To replace that record give --stored "
                               "replace, to store another give --stored add\n");
    // The refusal writes neither documents nor a record.
    EXPECT_TRUE(folders.OutputFiles().empty());
    orvanel::store::RecordStore store(folders.data);
    EXPECT_EQ(store.Records().size(), 1u);

    // --stored add puts a second matching record in row 3.
    ASSERT_EQ(folders.Case(again, {"--stored", "add"}).exitCode, 0);
    // Two stored records now match; replace must pick the newer one, row 3, and leave the row-2
    // record with its original TresId.
    again["TresId"] = "1111111";
    const CliRun replaced = folders.Case(again, {"--stored", "replace"});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(json::parse(replaced.out).at("record").at("row"), 3); // the newest of the two
    const auto records = store.StoredRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].record.Text(orvanel::store::Field::TRESID), "1234567");
    EXPECT_EQ(records[1].row, 3u);
    EXPECT_EQ(records[1].record.Text(orvanel::store::Field::TRESID), "1111111");

    // Any --stored value other than replace or add is refused with code 2, and the store is not
    // changed.
    EXPECT_EQ(folders.Case(again, {"--stored", "twice"}).exitCode, 2);
    EXPECT_EQ(store.Records().size(), 2u);
}

TEST(CliCase, NoStorePrintsTheRecordWithoutWritingIt) {
    const Folders folders;
    // With --no-store the store file is not even created, but both documents are still written and
    // the record is still printed.
    const CliRun run = folders.Case(SampleCase(), {"--no-store"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(folders.data / "DATA.xlsx"));
    EXPECT_EQ(json::parse(run.out).at("record").at("EMPNAME"), "K. Lakshmi");
    EXPECT_EQ(folders.OutputFiles().size(), 2u);
}

TEST(CliCase, NoNameWritesOutsideTheOutputFolder) {
    // Each name goes into txtemp, and file is the expected base name. The table shows '/', '\\',
    // control characters and NUL turning into '_', and an empty name or ".." falling back to
    // "case".
    const struct {
        std::string name;
        std::string file; // without the extension
    } cases[] = {
        {"../x", "_x"},      {"/etc/passwd", "_etc_passwd"},
        {"a/b\\c", "a_b_c"}, {"", "case"},
        {"..", "case"},      {std::string("K.\x01Ravi\x1f") + '\0', "K._Ravi__"},
    };
    for (const auto& c : cases) {
        // A fresh Folders for each name, so files left by one name cannot satisfy or spoil the
        // checks for the next.
        const Folders folders;
        json input = SampleCase();
        input["txtemp"] = c.name;
        const CliRun run = folders.Case(input, {"--no-store"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(folders.OutputFiles(), (std::set<std::string>{c.file + ".pdf", c.file + ".xlsx"}))
            << c.file;
        // Nothing beside the output folder but the data folder.
        std::set<std::string> root;
        // Listing the parent of out/ catches a document written one level up, as "../x" would
        // place it.
        for (const auto& entry : fs::directory_iterator(folders.root)) {
            root.insert(entry.path().filename().string());
        }
        EXPECT_EQ(root, (std::set<std::string>{"data", "out"})) << c.file;
    }
}

// With the documents going into the data folder, a teacher named after the store or a
// template would have the case workbook written over it.
TEST(CliCase, NoDocumentIsWrittenOverTheStoreOrATemplate) {
    const struct {
        std::string name;
        std::string guarded;
        std::string what;
    } cases[] = {
        {"DATA", "DATA.xlsx", "the record store"},
        {" DATA. ", "DATA.xlsx", "the record store"},
        {"OrvanelWS", "OrvanelWS.xlsx", "the template OrvanelWS.xlsx"},
        {"paybill", "paybill.xlsx", "the template paybill.xlsx"},
    };
    for (const auto& c : cases) {
        const Folders folders;
        // Storing one record first makes DATA.xlsx exist, so there is a real file that an
        // overwrite would destroy.
        ASSERT_EQ(folders.Case(SampleCase()).exitCode, 0);
        json input = SampleCase();
        input["txtemp"] = c.name;
        // The output folder is spelled as data/./ with a trailing separator, so the guard has to
        // recognise the data folder in another spelling.
        const CliRun run =
            RunCli({"case", TempFile(input.dump()), "--out", (folders.data / "." / "").string(),
                    "--data-dir", folders.data.string()});
        EXPECT_EQ(run.exitCode, 2) << c.name;
        // The message must name the guarded file and say what it is, e.g. "DATA.xlsx: it is the
        // record store".
        EXPECT_NE(run.err.find(c.guarded + ": it is " + c.what), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        // The store keeps its one record; no document came into the data folder.
        EXPECT_EQ(orvanel::store::RecordStore(folders.data).Records().size(), 1u) << c.name;
        std::set<std::string> documents;
        for (const auto& entry : fs::directory_iterator(folders.data)) {
            const auto extension = entry.path().extension();
            if (extension == ".pdf" || extension == ".xlsx") {
                documents.insert(entry.path().filename().string());
            }
        }
        // Among .pdf and .xlsx files only the store itself may remain in the data folder.
        EXPECT_EQ(documents, (std::set<std::string>{"DATA.xlsx"})) << c.name;
    }
}

TEST(CliCase, RefusalWritesNothing) {
    const struct {
        json changes;
        const char* message;
    } cases[] = {
        {{{"ddocode", ""}}, "Enter DDO Code\n"},
        {{{"enddatecombo", "---Select---"}}, "Please select Proper End date month\n"},
        {{{"DOJ", "31-02-1996"}},
         "Date of Joining: \"31-02-1996\" is not a valid date; enter it as dd-mm-yyyy\n"},
    };
    for (const auto& c : cases) {
        const Folders folders;
        json input = SampleCase();
        // update overwrites just the listed keys of the sample case, so each case breaks one
        // thing.
        input.update(c.changes);
        const CliRun run = folders.Case(input);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(folders.OutputFiles().empty());
        // A refusal may or may not create the store file; if it exists, it must hold no record.
        if (fs::exists(folders.data / "DATA.xlsx")) {
            EXPECT_TRUE(orvanel::store::RecordStore(folders.data).Records().empty());
        }
    }
}

TEST(CliCase, RefusesACallThatDoesNotMatchItsUsage) {
    // Each call lacks the case file, lacks the --out value, lacks the case file before --out, or
    // adds an unknown option; all get the same one-line usage text.
    const std::vector<std::vector<std::string>> calls = {
        {"case"},
        {"case", "a.json"},
        {"case", "a.json", "--out"},
        {"case", "--out", "x"},
        {"case", "a.json", "--out", "x", "--colour"},
    };
    for (const auto& args : calls) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err,
                  "Usage: orvanel-cli case CASE.json|- --out DIR [--data-dir DIR] [--no-store] "
                  "[--stored replace|add]\n");
    }
}

} // namespace
