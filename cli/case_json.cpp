#include "cli/case_json.h"

#include "cli/input_error.h"
#include "documents/case_keys.h"
#include "rules/leading_number.h"
#include "sheets/file_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <variant>

namespace orvanel::cli {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The value of a key, or null when the key is missing.
const json& ValueOf(const json& document, const char* key) {
    static const json kMissing;
    const auto found = document.find(key);
    return found == document.end() ? kMissing : *found;
}

std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) {
        return std::isspace(c) != 0;
    };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

ordered_json PayElementsJson(const engine::PayElements& e) {
    return ordered_json{{"pay", e.pay}, {"ir", e.ir}, {"da", e.da},      {"hra", e.hra},
                        {"cca", e.cca}, {"pt", e.pt}, {"gross", e.gross}};
}

ordered_json TotalsJson(const engine::ArrearsTotals& t) {
    return ordered_json{{"pay", t.pay}, {"ir", t.ir}, {"da", t.da},      {"hra", t.hra},
                        {"cca", t.cca}, {"pt", t.pt}, {"total", t.total}};
}

ordered_json BlockJson(const engine::StatementBlock& block) {
    const engine::PeriodRecord& r = block.record;
    return ordered_json{
        {"serial", block.serial},
        {"label", block.label},
        {"sheetRow", block.sheetRow},
        {"netColumn", std::string(1, block.netColumn)},
        {"halfPay", block.halfPay},
        {"start", r.start.Text()},
        {"end", r.end.Text()},
        {"periodText", r.periodText},
        {"ratesText", r.ratesText},
        {"reason", r.reason},
        {"differenceText", r.differenceText},
        {"td", PayElementsJson(r.td)},
        {"ad", PayElementsJson(r.ad)},
        {"diff", PayElementsJson(r.diff)},
        {"prorated", TotalsJson(r.prorated)},
        {"net", r.net},
    };
}

} // namespace

json ReadJsonDocument(std::string_view path, std::istream& standardInput, std::string_view what) {
    std::string text;
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(standardInput), {});
    } else {
        std::error_code error;
        if (std::filesystem::is_directory(sheets::PathFromUtf8(path), error)) {
            throw InputError("The " + std::string(what) + " file " + std::string(path) +
                             " is a folder, not a file");
        }
        std::ifstream file{sheets::PathFromUtf8(path), std::ios::binary};
        if (!file) {
            throw InputError("Cannot open the " + std::string(what) + " file " + std::string(path));
        }
        text.assign(std::istreambuf_iterator<char>(file), {});
    }
    const std::string source =
        path == "-" ? "The " + std::string(what) + " on standard input" : std::string(path);
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser's text begins with its own code ("[json.exception.parse_error.101] "),
        // which tells a clerk nothing.
        std::string reason = e.what();
        if (const auto code = reason.find("] "); reason.starts_with("[") && code != reason.npos) {
            reason.erase(0, code + 2);
        }
        throw InputError(source + " is not valid JSON: " + reason);
    }
}

engine::CaseInput CaseInputFromJson(const json& document) {
    if (!document.is_object()) {
        throw InputError("The case must be a JSON object keyed by control name");
    }
    engine::CaseInput input;
    for (const documents::CaseKey& k : documents::CaseKeys()) {
        const std::string key(k.key);
        const json& value = ValueOf(document, key.c_str());
        if (value.is_null()) {
            continue;
        }
        if (const auto* text = std::get_if<std::string engine::CaseInput::*>(&k.member)) {
            if (!value.is_string()) {
                throw InputError("Case key \"" + key + "\" must be a text");
            }
            input.*(*text) = value.get<std::string>();
            continue;
        }
        if (!value.is_boolean()) {
            throw InputError("Case key \"" + key + "\" must be true or false");
        }
        input.*std::get<bool engine::CaseInput::*>(k.member) = value.get<bool>();
    }
    if (const json& answer = ValueOf(document, "FR22B"); !answer.is_null()) {
        if (!answer.is_string()) {
            throw InputError("Case key \"FR22B\" must be the text \"yes\" or \"no\"");
        }
        input.fr22bOpted = Lowered(Trimmed(answer.get<std::string>())) == "yes";
    }
    if (const json& rate = ValueOf(document, "JanNda"); !rate.is_null()) {
        if (rate.is_number()) {
            input.januaryDaRate = rate.get<double>();
        } else if (rate.is_string()) {
            input.januaryDaRate = rules::LeadingNumber(rate.get<std::string>());
        } else {
            throw InputError("Case key \"JanNda\" must be a number or a text");
        }
    }
    return input;
}

ordered_json CaseResultJson(const engine::CaseResult& result) {
    ordered_json rows = ordered_json::array();
    for (int row = 1; row <= result.timeline.LastRow; ++row) {
        const auto cell = [&](int column) {
            return result.table.Cell(row, column);
        };
        rows.push_back(ordered_json{{"Date", cell(engine::kDateColumn)},
                                    {"Reason", cell(engine::kReasonColumn)},
                                    {"AlreadyFixed", cell(engine::kAlreadyFixedColumn)},
                                    {"ToBeFixed", cell(engine::kToBeFixedColumn)},
                                    {"PayScale", cell(engine::kPayScaleColumn)}});
    }
    ordered_json blocks = ordered_json::array();
    for (const engine::StatementBlock& block : result.statement.blocks) {
        blocks.push_back(BlockJson(block));
    }
    const engine::Statement& s = result.statement;
    return ordered_json{
        {"EndDate", result.timeline.EndDate.Text()},
        {"LastRow", result.timeline.LastRow},
        {"rows", std::move(rows)},
        {"blocks", std::move(blocks)},
        {"grandTotals", TotalsJson(s.grandTotals)},
        {"cashTotals", TotalsJson(s.cashTotals)},
        {"pfNet", s.pfNet},
        {"cashNet", s.cashNet},
    };
}

} // namespace orvanel::cli
