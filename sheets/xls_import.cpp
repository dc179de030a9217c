#include "sheets/xls_import.h"

#include "sheets/contained_run.h"
#include "sheets/error.h"
#include "sheets/file_names.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace orvanel::sheets {
namespace {

// What one older record file may take: far more than any district's records.
constexpr RunLimits kReaderLimits{.memoryBytes = std::size_t{1} << 30,
                                  .time = std::chrono::seconds(60),
                                  .outputBytes = std::size_t{512} << 20};

constexpr const char* kReaderName = "orvanel-xls-read";

std::unique_ptr<Workbook> WorkbookFromJson(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    auto book = std::make_unique<Workbook>();
    for (const auto& sheetJson : json.at("sheets")) {
        Worksheet& sheet = book->AddSheet(sheetJson.at("name").get<std::string>());
        for (const auto& cell : sheetJson.at("cells")) {
            const int row = cell.at(0).get<int>();
            const int col = cell.at(1).get<int>();
            const auto& value = cell.at(2);
            if (value.is_number()) {
                sheet.SetValue(row, col, value.get<double>());
            } else {
                sheet.SetValue(row, col, value.get<std::string>());
            }
        }
    }
    return book;
}

std::string FirstLine(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "no reason given" : line;
}

// Why the reading helper did not give the cells, in the clerk's words.
std::string Failure(const ContainedRun& run) {
    if (run.timedOut) {
        return "reading it took longer than " + std::to_string(kReaderLimits.time.count()) +
               " seconds; it may be damaged";
    }
    if (run.outputTooLarge) {
        return "it holds more than an older record file can";
    }
    if (run.cpuTimeExceeded) {
        return "reading it took too long; it may be damaged";
    }
    if (run.fault) {
        return "the .xls reader failed on it (" + *run.fault + "); it is probably damaged";
    }
    if (run.exitCode == 127) {
        return std::string("the .xls reader ") + kReaderName + " cannot be started";
    }
    if (run.exitCode == 3) { // the reader's own answer: one line
        return FirstLine(run.err);
    }
    return "the .xls reader failed on it (exit " + std::to_string(run.exitCode.value_or(-1)) +
           "); it is probably damaged";
}

} // namespace

std::unique_ptr<Workbook> ReadXls(const std::filesystem::path& path) {
    const std::string prefix = "Cannot import \"" + Utf8Name(path) + "\": ";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw WorkbookError(prefix + (std::filesystem::exists(path, error)
                                          ? "it is not a file"
                                          : "there is no such file"));
    }
    const std::filesystem::path reader = HelperProgram(kReaderName);
    ContainedRun run;
    try {
        run = RunContained(reader, {Utf8Name(std::filesystem::absolute(path))}, kReaderLimits);
    } catch (const std::runtime_error& failure) { // it could not be started
        throw WorkbookError(prefix + failure.what());
    }
    if (run.exitCode != 0 || run.timedOut || run.outputTooLarge) {
        throw WorkbookError(prefix + Failure(run));
    }
    try {
        return WorkbookFromJson(run.out);
    } catch (const nlohmann::json::exception&) {
        throw WorkbookError(prefix + "the .xls reader gave no readable answer");
    }
}

} // namespace orvanel::sheets
