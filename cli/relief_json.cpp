#include "cli/relief_json.h"

#include "cli/case_json.h"
#include "cli/input_error.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace orvanel::cli {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using rules::FinancialYear;
using rules::Rupees;

// Beyond any teacher's pay (ten lakh crore): refused before it could overflow a sum.
constexpr Rupees kMostAmount = 1'000'000'000'000;

const json& ValueOf(const json& document, const char* key) {
    static const json kMissing;
    const auto found = document.find(key);
    return found == document.end() ? kMissing : *found;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

FinancialYear YearOf(const std::string& text, const std::string& field) {
    const auto year = FinancialYear::Parse(text);
    if (!year) {
        throw InputError(field + ": " + Quoted(text) +
                         " is no financial year; write it as \"2012-13\"");
    }
    return *year;
}

// A date of birth as an ISO date "1968-06-15" or as the case window types one,
// "15-06-1968"; nothing for an empty text.
std::optional<rules::Date> BirthDate(const json& value) {
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
        return std::nullopt;
    }
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    std::optional<rules::Date> date;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        date = rules::Date::Parse(text.substr(8, 2) + "-" + text.substr(5, 2) + "-" +
                                  text.substr(0, 4));
    } else if (value.is_string()) {
        date = rules::Date::Parse(text);
    }
    if (!date) {
        throw InputError("born: " + text + " is no date; write it as \"1968-06-15\"");
    }
    return date;
}

// An amount in rupees: a JSON number of 0 or more; paise, where `paiseIgnored`, are dropped
// (s. 288A), else refused. Amounts too large for any teacher are refused as such.
Rupees Amount(const json& value, const std::string& field, bool paiseIgnored) {
    if (!value.is_number()) {
        throw InputError(field + " must be an amount in rupees, a number such as 180000");
    }
    if (value.is_number_integer() || value.is_number_unsigned()) {
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMostAmount)) {
            throw InputError(field + ": " + value.dump() + " is beyond any teacher's pay");
        }
        return value.get<Rupees>();
    }
    const double amount = value.get<double>();
    if (!std::isfinite(amount) || std::abs(amount) > static_cast<double>(kMostAmount)) {
        throw InputError(field + ": " + value.dump() + " is beyond any teacher's pay");
    }
    if (!paiseIgnored && amount != std::floor(amount)) {
        throw InputError(field + ": " + value.dump() + " is not whole rupees");
    }
    return static_cast<Rupees>(std::floor(amount));
}

std::map<FinancialYear, Rupees> AmountsByYear(const json& value, const std::string& field,
                                              bool paiseIgnored) {
    if (!value.is_object()) {
        throw InputError(field + " must be an object of amounts by year, such as {\"2009-10\": "
                                 "180000}");
    }
    std::map<FinancialYear, Rupees> amounts;
    for (const auto& [key, amount] : value.items()) {
        const std::string name = field + " " + Quoted(key);
        amounts[YearOf(key, name)] = Amount(amount, name, paiseIgnored);
    }
    return amounts;
}

void ReadArrearsSource(const json& document, ReliefRequest& request) {
    const json& arrears = ValueOf(document, "arrears");
    const json& caseObject = ValueOf(document, "case");
    const json& stored = ValueOf(document, "stored");
    const int given = !arrears.is_null() + !caseObject.is_null() + !stored.is_null();
    if (given != 1) {
        throw InputError(std::string(given == 0 ? "Give the arrears" : "Give only one of them") +
                         ": \"arrears\" by year, a \"case\" or a \"stored\" record's row");
    }
    if (!arrears.is_null()) {
        request.input.arrears = AmountsByYear(arrears, "arrears", false);
    } else if (!caseObject.is_null()) {
        request.source = ArrearsSource::caseInput;
        try {
            request.caseInput = CaseInputFromJson(caseObject);
        } catch (const InputError& e) {
            throw InputError(std::string("case: ") + e.what());
        }
    } else {
        request.source = ArrearsSource::storedRecord;
        if (!stored.is_number_unsigned() || stored.get<std::uint64_t>() < 2 ||
            stored.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
            throw InputError("stored must be the sheet row of a stored record, a whole number "
                             "from 2 (as store list gives it)");
        }
        request.storedRow = stored.get<std::size_t>();
    }
}

} // namespace

ReliefRequest ReliefRequestFromJson(const json& document) {
    if (!document.is_object()) {
        throw InputError("The relief file must be a JSON object: {\"received\": \"2012-13\", "
                         "\"income\": {…}, \"arrears\": {…}}");
    }
    const json& received = ValueOf(document, "received");
    if (!received.is_string()) {
        throw InputError("received: give the year the arrears are paid in, such as \"2012-13\"");
    }
    ReliefRequest request{engine::ReliefInput{YearOf(received.get<std::string>(), "received")},
                          ArrearsSource::given,
                          {},
                          0};
    request.input.regime = engine::DefaultRegime(request.input.received);
    if (const json& regime = ValueOf(document, "regime"); !regime.is_null()) {
        const auto chosen =
            regime.is_string() ? rules::ReadTaxRegime(regime.get<std::string>()) : std::nullopt;
        if (!chosen) {
            throw InputError("regime must be \"old\" or \"new\"");
        }
        request.input.regime = *chosen;
    }
    request.input.payer.born = BirthDate(ValueOf(document, "born"));
    if (const json& woman = ValueOf(document, "woman"); !woman.is_null()) {
        if (!woman.is_boolean()) {
            throw InputError("woman must be true or false");
        }
        request.input.payer.woman = woman.get<bool>();
    }
    const json& income = ValueOf(document, "income");
    if (income.is_null()) {
        throw InputError("income: give the total income of each year without these arrears, "
                         "such as {\"2009-10\": 180000, \"2010-11\": 210000, \"2012-13\": "
                         "350000}");
    }
    request.input.income = AmountsByYear(income, "income", true);
    ReadArrearsSource(document, request);
    return request;
}

std::string ReliefFieldName(const engine::ReliefInputError& error) {
    std::string name;
    switch (error.field()) {
    case engine::ReliefField::received:
        name = "received";
        break;
    case engine::ReliefField::regime:
        name = "regime";
        break;
    case engine::ReliefField::born:
        name = "born";
        break;
    case engine::ReliefField::income:
        name = "income";
        break;
    case engine::ReliefField::arrears:
        name = "arrears";
        break;
    }
    return error.year() ? name + " " + Quoted(error.year()->Text()) : name;
}

ordered_json ReliefJson(const engine::ArrearsReliefResult& r) {
    ordered_json tableA = ordered_json::array();
    for (const engine::TableARow& row : r.rows) {
        tableA.push_back(ordered_json{{"year", row.year.Text()},
                                      {"income", row.income},
                                      {"arrears", row.arrears},
                                      {"income_with", row.incomeWith},
                                      {"tax_without", row.taxWithout},
                                      {"tax_with", row.taxWith},
                                      {"difference", row.difference}});
    }
    return ordered_json{{"received", r.received.Text()},
                        {"relief", r.relief},
                        {"annexure", ordered_json{{"income", r.income},
                                                  {"arrears", r.arrears},
                                                  {"income_with", r.incomeWith},
                                                  {"tax_with", r.taxWith},
                                                  {"tax_without", r.taxWithout},
                                                  {"difference", r.difference},
                                                  {"table_a", r.tableA},
                                                  {"relief", r.relief}}},
                        {"table_a", std::move(tableA)}};
}

} // namespace orvanel::cli
