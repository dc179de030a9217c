#include "cli/bill_json.h"

#include "cli/input_error.h"
#include "sheets/utf8.h"

#include <algorithm>
#include <cmath>

namespace orvanel::cli {
namespace {

using documents::HeaderBox;
using nlohmann::json;
using nlohmann::ordered_json;

// The header keys in the order the clerk fills the boxes.
constexpr std::pair<const char*, HeaderBox> kHeaderKeys[] = {
    {"ddocode", HeaderBox::ddocode},     {"ddodesgn", HeaderBox::ddodesgn},
    {"ddoOffice", HeaderBox::ddoOffice}, {"Bankname", HeaderBox::Bankname},
    {"bankcode", HeaderBox::bankcode},   {"Treasurycode", HeaderBox::Treasurycode},
    {"paoname", HeaderBox::paoname},     {"district", HeaderBox::district},
};

const json* Find(const json& document, const char* key) {
    const auto found = document.find(key);
    return found == document.end() || found->is_null() ? nullptr : &*found;
}

std::optional<std::string> TextOf(const json& document, const char* key) {
    const json* value = Find(document, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw InputError(std::string("The bill key ") + key + " must be a text");
    }
    return value->get<std::string>();
}

// A text of one-character boxes: plain characters, no more than there are boxes.
std::string BoxesOf(const json& document, const char* key, std::size_t boxes) {
    const std::string text = TextOf(document, key).value_or("");
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!plain || text.size() > boxes) {
        throw InputError(std::string("The bill key ") + key + " holds at most " +
                         std::to_string(boxes) + " plain characters, one per box: \"" + text +
                         "\"");
    }
    return text;
}

void ReadTicks(const json& document, BillInput& input) {
    const json* ticked = Find(document, "ticked");
    if (!ticked) {
        return;
    }
    if (ticked->is_string() && ticked->get<std::string>() == "all") {
        input.tickAll = true;
        return;
    }
    if (!ticked->is_array()) {
        throw InputError("The bill key ticked must be \"all\" or a list of list positions");
    }
    for (const json& position : *ticked) {
        if (!position.is_number_integer() || position.get<long long>() < 1) {
            throw InputError("The bill key ticked holds " + position.dump() +
                             ", which is no list position (1 for the first line)");
        }
        input.ticked.push_back(static_cast<int>(std::min(position.get<long long>(), 1LL << 30)));
    }
    std::sort(input.ticked.begin(), input.ticked.end());
    input.ticked.erase(std::unique(input.ticked.begin(), input.ticked.end()), input.ticked.end());
}

ordered_json Whole(double amount) {
    if (amount == std::trunc(amount) && std::abs(amount) < 9e15) {
        return static_cast<long long>(amount);
    }
    return amount;
}

} // namespace

BillInput BillInputFromJson(const json& document) {
    if (!document.is_object()) {
        throw InputError("The bill must be a JSON object keyed by control name");
    }
    BillInput input;
    if (const json* kind = Find(document, "BillKind")) {
        if (!kind->is_number_integer() || (*kind != 1 && *kind != 2)) {
            throw InputError("The bill key BillKind must be 1 (primary) or 2 (secondary), not " +
                             kind->dump());
        }
        input.BillKind = kind->get<int>();
    }
    input.txtddocode = TextOf(document, "txtddocode").value_or("");
    ReadTicks(document, input);
    if (const auto option = TextOf(document, "option")) {
        if (*option == "optaided") {
            input.option = documents::BillOption::Aided;
        } else if (*option == "optmpl") {
            input.option = documents::BillOption::Municipal;
        } else if (*option != "bill010") {
            throw InputError("The bill key option must be \"optaided\", \"optmpl\" or "
                             "\"bill010\", not \"" +
                             *option + "\"");
        }
    }
    for (const auto& [key, box] : kHeaderKeys) {
        std::optional<std::string> text = TextOf(document, key);
        const int limit = documents::HeaderBoxLimit(box);
        // The window's box takes no more; a longer text would not print whole.
        const std::size_t length = text ? sheets::utf8::CharacterCount(*text) : 0;
        if (limit > 0 && length > static_cast<std::size_t>(limit)) {
            throw InputError(std::string("The bill key ") + key + " holds at most " +
                             std::to_string(limit) + " characters, so that it prints whole; \"" +
                             *text + "\" has " + std::to_string(length));
        }
        input.header.emplace_back(box, std::move(text));
    }
    input.billdate = BoxesOf(document, "billdate", documents::kBillDateBoxes);
    if (Find(document, "MH")) {
        input.MH = BoxesOf(document, "MH", documents::kHeadOfAccountBoxes);
    }
    return input;
}

ordered_json BillSummaryJson(const std::vector<documents::BillEntry>& listed,
                             const std::vector<bool>& ticks, const documents::PreparedBill& bill) {
    ordered_json employees = ordered_json::array();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        employees.push_back({{"name", listed[i].name},
                             {"designation", listed[i].designation},
                             {"ticked", i < ticks.size() && ticks[i]}});
    }
    const documents::BillTotals& t = bill.totals;
    ordered_json totals = {{"pay", t.pay},
                           {"ir", t.ir},
                           {"da", t.da},
                           {"hra", t.hra},
                           {"cca", Whole(t.cca.value_or(0))},
                           {"gross", t.gross},
                           {"annexureCash", t.annexureCash},
                           {"pt", t.pt},
                           {"deductions", t.deductions},
                           {"pfShown", t.pfShown},
                           {"pfDeducted", t.pfDeducted},
                           {"cashColumn", t.cashColumn},
                           {"net", t.Net()}};
    return {{"employees", employees},
            {"BillPages", bill.BillPages},
            {"PtPages", bill.PtPages},
            {"totals", totals},
            {"netInWords", bill.netInWords}};
}

} // namespace orvanel::cli
