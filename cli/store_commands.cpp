#include "cli/store_commands.h"

#include "cli/arguments.h"
#include "cli/case_json.h"
#include "cli/input_error.h"
#include "cli/program_folder.h"
#include "cli/record_json.h"
#include "store/record_store.h"

#include <ostream>

namespace orvanel::cli {
namespace {

constexpr const char* kStoreUsage =
    "Usage: orvanel-cli store list [--ddo CODE] [--data-dir DIR] | "
    "store append RECORD.json|- [--data-dir DIR] | store import OLD.xls [--again] "
    "[--data-dir DIR]";
constexpr const char* kDaUsage =
    "Usage: orvanel-cli da show [--data-dir DIR] | da set [--jan R] [--jan-go TEXT] "
    "[--july R] [--july-go TEXT] [--data-dir DIR]";

store::RecordStore OpenStore(const Arguments& arguments) {
    return store::RecordStore(DataFolder(arguments.Value("--data-dir")));
}

int List(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, {{"--ddo", "--data-dir"}, {}, 0, kStoreUsage});
    store::RecordStore store = OpenStore(arguments);
    const auto ddo = arguments.Value("--ddo");
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const store::Record& record : ddo ? store.RecordsOfDdo(*ddo) : store.Records()) {
        list.push_back(RecordJson(record));
    }
    streams.out << list.dump(2) << '\n';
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
    const store::ImportReport report = OpenStore(arguments).Import(file, arguments.Flag("--again"));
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
