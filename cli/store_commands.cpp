#include "cli/store_commands.h"

#include "cli/arguments.h"
#include "cli/case_json.h"
#include "cli/input_error.h"
#include "cli/program_folder.h"
#include "cli/record_json.h"
#include "sheets/file_names.h"
#include "store/record_store.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>

namespace orvanel::cli {
namespace {

constexpr const char* kStoreUsage =
    "Usage: orvanel-cli store list [--ddo CODE] [--data-dir DIR] | "
    "store append RECORD.json|- [--data-dir DIR] | store import OLD.xls [--again] "
    "[--data-dir DIR] | store remove ROW... [--expect EXPECTED] [--data-dir DIR] | "
    "store replace ROW RECORD.json|- [--expect EXPECTED] [--data-dir DIR] | "
    "store backups [--data-dir DIR] | store restore FILE [--data-dir DIR]";
constexpr const char* kDaUsage =
    "Usage: orvanel-cli da show [--data-dir DIR] | da set [--jan R] [--jan-go TEXT] "
    "[--july R] [--july-go TEXT] [--data-dir DIR]";

store::RecordStore OpenStore(const Arguments& arguments) {
    return store::RecordStore(DataFolder(arguments.Value("--data-dir")));
}

// A record as listed: its fields, then its row.
nlohmann::ordered_json StoredJson(const store::StoredRecord& stored) {
    nlohmann::ordered_json json = RecordJson(stored.record);
    json["row"] = stored.row;
    return json;
}

nlohmann::ordered_json StoredJson(const std::vector<store::StoredRecord>& records) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const store::StoredRecord& stored : records) {
        list.push_back(StoredJson(stored));
    }
    return list;
}

// A record's row as typed: a whole number of a row below the header.
std::size_t RowArgument(std::string_view typed) {
    std::size_t row = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), row);
    if (error != std::errc() || end != typed.data() + typed.size() || row < 2) {
        throw InputError("ROW must be the sheet row of a stored record, a whole number from 2 "
                         "(as store list gives it): \"" +
                         std::string(typed) + "\" is not");
    }
    return row;
}

store::Record RecordArgument(std::string_view file, std::istream& in) {
    const store::Record record = RecordFromJson(ReadJsonDocument(file, in, "record"));
    if (record == store::Record{}) {
        throw InputError("The record holds no field with a value; nothing was written");
    }
    return record;
}

// Each record is printed as it is read, so a store of any size is listed holding one
// record; the text is the same as the whole array dumped with an indent of 2.
int List(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, {{"--ddo", "--data-dir"}, {}, 0, kStoreUsage});
    store::RecordStore store = OpenStore(arguments);
    const auto ddo = arguments.Value("--ddo");
    bool any = false;
    store.VisitRecords([&](store::StoredRecord&& stored) {
        if (ddo && (ddo->empty() || stored.record.Text(store::Field::DDOCODE) != *ddo)) {
            return;
        }
        streams.out << (any ? ",\n  " : "[\n  ");
        for (const char c : StoredJson(stored).dump(2)) {
            streams.out << c;
            if (c == '\n') { // a dumped text holds its line breaks escaped
                streams.out << "  ";
            }
        }
        any = true;
    });
    streams.out << (any ? "\n]\n" : "[]\n");
    return kExitDone;
}

// A stored case as a clerk tells it apart: "K.Ravi Kumar (joined 01-08-1993, DDO 27010801)",
// without the parts it has no value for.
std::string CaseText(const store::Record& record) {
    std::string parts;
    for (const auto& [field, label] :
         {std::pair{store::Field::DOJ, "joined "}, std::pair{store::Field::DDOCODE, "DDO "}}) {
        if (const std::string value = record.Text(field); !value.empty()) {
            parts += (parts.empty() ? "" : ", ") + std::string(label) + value;
        }
    }
    return record.Text(store::Field::EMPNAME) + (parts.empty() ? "" : " (" + parts + ")");
}

// What `--expect` says the rows hold: for each row, the record as it was read (as store list
// prints it) or some of its fields, such as EMPNAME and DOJ. One JSON object for one row, or
// an array of them in the order of the rows; inline, or the name of a file that holds it.
std::vector<nlohmann::json> Expected(const std::string& given, std::size_t rows, Streams streams) {
    const bool inline_ = given.starts_with("{") || given.starts_with("[");
    nlohmann::json expected =
        inline_ ? nlohmann::json() : ReadJsonDocument(given, streams.in, "expected record");
    if (inline_) {
        try {
            expected = nlohmann::json::parse(given);
        } catch (const nlohmann::json::parse_error&) {
            throw InputError("--expect holds no JSON object: " + given);
        }
    }
    std::vector<nlohmann::json> each;
    if (expected.is_array()) {
        each.assign(expected.begin(), expected.end());
    } else {
        each.push_back(expected);
    }
    if (each.size() != rows) {
        throw InputError("--expect gives " + std::to_string(each.size()) + " records for " +
                         std::to_string(rows) + " rows: give one for each row, in their order");
    }
    return each;
}

// The record a row holds now, refused (nothing written) when it holds none, or another
// record than `expected` says: every field it gives must be as stored, and its "row", when
// given, must be the row.
store::StoredRecord RecordAsExpected(store::RecordStore& store, std::size_t row,
                                     const std::optional<nlohmann::json>& expected,
                                     std::string_view nothing) {
    const std::string where =
        "row " + std::to_string(row) + " of " + sheets::Utf8Name(store.Path());
    std::optional<store::Record> now = store.RecordInRow(row);
    if (!now) {
        throw InputError(sheets::Utf8Name(store.Path()) + " holds no record in row " +
                         std::to_string(row) + "; " + std::string(nothing));
    }
    if (expected) {
        if (!expected->is_object()) {
            throw InputError("--expect must give a JSON object for each row");
        }
        nlohmann::json fields = *expected;
        if (fields.contains("row")) {
            if (fields["row"] != row) {
                throw InputError("--expect gives the record of row " + fields["row"].dump() +
                                 ", not of row " + std::to_string(row) + "; " +
                                 std::string(nothing));
            }
            fields.erase("row");
        }
        const store::Record wanted = RecordFromJson(fields);
        std::vector<std::string> differing; // in the order of the fields
        for (std::size_t i = 0; i < store::kFieldCount; ++i) {
            const auto field = static_cast<store::Field>(i);
            const std::string key(store::FieldName(field));
            if (fields.contains(key) && now->Text(field) != wanted.Text(field)) {
                differing.push_back(key + " " +
                                    (fields[key].is_null() ? "empty" : fields[key].dump()));
            }
        }
        if (!differing.empty()) {
            std::string expectedText;
            for (std::size_t i = 0; i < differing.size() && i < 3; ++i) {
                expectedText += (i == 0 ? "" : ", ") + differing[i];
            }
            if (differing.size() > 3) {
                expectedText += " and " + std::to_string(differing.size() - 3) + " more";
            }
            throw InputError("The " + where + " holds the case of " + CaseText(*now) +
                             " now, not the record expected (" + expectedText +
                             "): the rows may have moved since it was read; " +
                             std::string(nothing));
        }
    }
    return {row, std::move(*now)};
}

// Removes the records of the rows, all or none; prints them as they were.
int Remove(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, {{"--data-dir", "--expect"}, {}, 1, kStoreUsage, true});
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < arguments.Positionals(); ++i) {
        rows.push_back(RowArgument(arguments.Positional(i)));
    }
    std::vector<nlohmann::json> expected;
    if (const auto given = arguments.Value("--expect")) {
        expected = Expected(*given, rows.size(), streams);
    }
    store::RecordStore store = OpenStore(arguments);
    std::vector<store::StoredRecord> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        seen.push_back(RecordAsExpected(
            store, rows[i], expected.empty() ? std::nullopt : std::optional(expected[i]),
            "nothing was removed"));
    }
    // The rows must still hold what was read in them when the store writes.
    const auto removed = store.Remove(seen);
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["removed"] = StoredJson(removed);
    streams.out << json.dump(2) << '\n';
    return kExitDone;
}

// Replaces the record of the row; prints the record replaced and the one now stored.
int Replace(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, {{"--data-dir", "--expect"}, {}, 2, kStoreUsage});
    const std::size_t row = RowArgument(arguments.Positional(0));
    const store::Record record = RecordArgument(arguments.Positional(1), streams.in);
    std::optional<nlohmann::json> expected;
    if (const auto given = arguments.Value("--expect")) {
        expected = Expected(*given, 1, streams).front();
    }
    store::RecordStore store = OpenStore(arguments);
    // What the row held is read first and named as the record to replace, so that a record
    // another clerk stored there meanwhile is not replaced unseen.
    const store::StoredRecord was = RecordAsExpected(store, row, expected, "nothing was written");
    store.Replace(row, record, &was.record);
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["replaced"] = StoredJson(was);
    json["record"] = StoredJson({row, record});
    streams.out << json.dump(2) << '\n';
    return kExitDone;
}

int Backups(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, {{"--data-dir"}, {}, 0, kStoreUsage});
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const store::Backup& backup : OpenStore(arguments).Backups()) {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        json["file"] = backup.name;
        json["when"] = backup.when;
        json["bytes"] = backup.bytes;
        json["path"] = sheets::Utf8Name(backup.path);
        // What the store noted as it kept it; empty and null for a backup it did not note.
        json["change"] = backup.note.change;
        json["records"] = backup.note.records ? nlohmann::ordered_json(*backup.note.records)
                                              : nlohmann::ordered_json();
        json["readsWhole"] = backup.note.readsWhole
                                 ? nlohmann::ordered_json(*backup.note.readsWhole)
                                 : nlohmann::ordered_json();
        list.push_back(std::move(json));
    }
    streams.out << list.dump(2) << '\n';
    return kExitDone;
}

// FILE is a path, or the name of a backup in the backups folder.
int Restore(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, {{"--data-dir"}, {}, 1, kStoreUsage});
    store::RecordStore store = OpenStore(arguments);
    std::filesystem::path file = sheets::PathFromUtf8(arguments.Positional(0));
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !file.has_parent_path()) {
        file = store.BackupFolder() / file;
    }
    if (!std::filesystem::is_regular_file(file, error)) {
        throw InputError("There is no backup " + std::string(arguments.Positional(0)) +
                         " (nor in " + sheets::Utf8Name(store.BackupFolder()) +
                         "); nothing was restored");
    }
    store.Restore(file);
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["restored"] = sheets::Utf8Name(file);
    json["backup"] = sheets::Utf8Name(store.Backups().front().path);
    json["records"] = store.RecordCount();
    streams.out << json.dump(2) << '\n';
    return kExitDone;
}

int Append(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, {{"--data-dir"}, {}, 1, kStoreUsage});
    const store::Record record =
        RecordFromJson(ReadJsonDocument(arguments.Positional(0), streams.in, "record"));
    if (record == store::Record{}) {
        throw InputError("The record holds no field with a value; nothing was appended");
    }
    OpenStore(arguments).Append(record);
    return kExitDone;
}

// Prints what was imported and the cells that could not be read, by the older file's row.
int Import(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, {{"--data-dir"}, {"--again"}, 1, kStoreUsage});
    const std::string file(arguments.Positional(0));
    const store::ImportReport report =
        OpenStore(arguments).Import(sheets::PathFromUtf8(file), arguments.Flag("--again"));
    if (report.alreadyImported) {
        throw InputError("The records of " + file +
                         " are in the store already: it was imported before. Nothing was "
                         "imported; to import it once more, add --again");
    }
    nlohmann::ordered_json unreadable = nlohmann::ordered_json::array();
    for (const store::UnreadableCell& cell : report.unreadable) {
        unreadable.push_back({{"row", cell.row}, {"field", store::FieldName(cell.field)}});
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["imported"] = report.imported;
    json["unreadable"] = std::move(unreadable);
    streams.out << json.dump(2) << '\n';
    return kExitDone;
}

int RunStore(std::span<const std::string_view> args, Streams streams) {
    const std::string_view action = args.empty() ? "" : args[0];
    const auto rest = args.empty() ? args : args.subspan(1);
    if (action == "list") {
        return List(rest, streams);
    }
    if (action == "append") {
        return Append(rest, streams);
    }
    if (action == "import") {
        return Import(rest, streams);
    }
    if (action == "remove") {
        return Remove(rest, streams);
    }
    if (action == "replace") {
        return Replace(rest, streams);
    }
    if (action == "backups") {
        return Backups(rest, streams);
    }
    if (action == "restore") {
        return Restore(rest, streams);
    }
    throw InputError(kStoreUsage);
}

int Show(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, {{"--data-dir"}, {}, 0, kDaUsage});
    const store::DaSettings settings = OpenStore(arguments).Settings();
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["AK2"] = FieldJson(settings.janRate);
    json["AL2"] = FieldJson(settings.janOrder);
    json["AK3"] = FieldJson(settings.julyRate);
    json["AL3"] = FieldJson(settings.julyOrder);
    json["JanNda"] = FieldJson(store::JanNdaOf(settings));
    streams.out << json.dump(2) << '\n';
    return kExitDone;
}

// As the DA window saves: a box not given keeps what it was loaded with, the cell's text.
int Set(std::span<const std::string_view> args, Streams) {
    const Arguments arguments(
        args, {{"--jan", "--jan-go", "--july", "--july-go", "--data-dir"}, {}, 0, kDaUsage});
    store::RecordStore store = OpenStore(arguments);
    const store::DaSettings stored = store.Settings();
    const auto box = [&](const char* option, const store::FieldValue& value) {
        return arguments.Value(option).value_or(store::SettingText(value));
    };
    store.SaveSettings(store::DaSettingsFromTyped(
        box("--jan", stored.janRate), box("--jan-go", stored.janOrder),
        box("--july", stored.julyRate), box("--july-go", stored.julyOrder)));
    return kExitDone;
}

int RunDa(std::span<const std::string_view> args, Streams streams) {
    const std::string_view action = args.empty() ? "" : args[0];
    const auto rest = args.empty() ? args : args.subspan(1);
    if (action == "show") {
        return Show(rest, streams);
    }
    if (action == "set") {
        return Set(rest, streams);
    }
    throw InputError(kDaUsage);
}

} // namespace

Command StoreCommand() {
    return {"store", RunStore};
}

Command DaCommand() {
    return {"da", RunDa};
}

} // namespace orvanel::cli
