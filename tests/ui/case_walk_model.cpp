#include "tests/ui/case_walk_model.h"

#include <algorithm>
#include <set>

namespace orvanel::ui::testing {
namespace {

using store::Field;

// The panels a field lies in, each named by the tick that opens it ("promotion": the
// promotion's panel, which its date opens).
const std::map<std::string, std::vector<std::string>> kInside = {
    {"RA", {"PHA"}},
    {"Transferdate", {"Transfer09"}},
    {"transferhra", {"Transfer09"}},
    {"transferCCA", {"Transfer09"}},
    {"promohra", {"promotion"}},
    {"promocca", {"promotion"}},
    {"PromotionDesgn", {"promotion"}},
    {"hpl", {"Leaves"}},
    {"hplfrmdt", {"Leaves", "hpl"}},
    {"hpltodt", {"Leaves", "hpl"}},
    {"Sleave", {"Leaves"}},
    {"sl2009", {"Leaves", "Sleave"}},
    {"sl09days", {"Leaves", "Sleave"}},
    {"sl2010", {"Leaves", "Sleave"}},
    {"sl10days", {"Leaves", "Sleave"}},
};

// The window's own fields: the command line has no key for them.
const std::set<std::string> kWindowOnly = {"Leaves",   "Sleave", "sl2009",
                                           "sl09days", "sl2010", "sl10days"};

// What a stored record gives back, field by field: the control, the record's column, and
// the column that must hold a value for it to be given back.
struct GivenBack {
    const char* name;
    Field column;
    bool number = false; // a rate: 0 is none
    std::optional<Field> with{};
};

const GivenBack kGivenBack[] = {
    {"txtemp", Field::EMPNAME},
    {"Designation", Field::DESIGN},
    {"txtschool", Field::OFFICE},
    {"TresId", Field::TRESID},
    {"ddoname", Field::DDONAME},
    {"ddodesgn", Field::DDOOFFICE},
    {"ddocode", Field::DDOCODE},
    {"BankAc", Field::BANKAC},
    {"PFAc", Field::PFAC},
    {"DOJ", Field::DOJ},
    {"DOTimeScale", Field::DOTIMESCALE},
    {"qualificationdate", Field::DOQUALIFICATION},
    {"HRA", Field::HRA},
    {"CCA", Field::CCA},
    {"PromotionDate", Field::DOPROMO},
    {"promopost", Field::PRODESGN, false, Field::DOPROMO},
    {"promohra", Field::PROMOHRA, true, Field::DOPROMO},
    {"promocca", Field::PROMOCCA, false, Field::DOPROMO},
    {"Transferdate", Field::DOTRANSFER, false, Field::DOTRANSFER},
    {"transferhra", Field::TRANSFERHRA, true, Field::DOTRANSFER},
    {"transferCCA", Field::TRANSFERCCA, false, Field::DOTRANSFER},
    {"txtAI", Field::AI, true},
    {"txtFPI", Field::FPI, true},
};

int DateKey(const std::string& date) {
    // "dd-mm-yyyy" as yyyymmdd.
    return std::stoi(date.substr(6, 4)) * 10000 + std::stoi(date.substr(3, 2)) * 100 +
           std::stoi(date.substr(0, 2));
}

bool IsDateText(const std::string& text) {
    return text.size() == 10 && text[2] == '-' && text[5] == '-';
}

} // namespace

SeenCase SeenCase::Fresh() {
    SeenCase seen;
    seen.texts = {
        {"SRI", "Sri"},
        {"txtemp", ""},
        {"Designation", "S.G.T(Telugu)"},
        {"txtschool", ""},
        {"DOJ", ""},
        {"DOTimeScale", ""},
        {"PromotionDate", ""},
        {"qualificationdate", ""},
        {"promopost", "--- Select ---"},
        {"PromotionDesgn", "--- Select ---"},
        {"HRA", ""},
        {"promohra", ""},
        {"transferhra", ""},
        {"CCA", "Not Applicable"},
        {"promocca", "Not Applicable"},
        {"transferCCA", "Not Applicable"},
        {"Transferdate", ""},
        {"hplfrmdt", ""},
        {"hpltodt", ""},
        {"enddatecombo", "---Select---"},
        {"SRI2", "Sri"},
        {"ddoname", ""},
        {"ddodesgn", ""},
        {"ddocode", ""},
        {"TresId", ""},
        {"PFAc", ""},
        {"BankAc", ""},
        {"txtAI", ""},
        {"txtFPI", ""},
        {"sl2009", ""},
        {"sl09days", "Month"},
        {"sl2010", ""},
        {"sl10days", "Month"},
    };
    for (const std::string& tick : Ticks()) {
        seen.ticks[tick] = false;
    }
    return seen;
}

SeenCase SeenCase::NewEntry() {
    SeenCase seen = Fresh();
    seen.texts["Designation"] = "Secondary Grade Teacher";
    return seen;
}

SeenCase SeenCase::Reopened(const store::Record& record) {
    SeenCase seen = Fresh();
    for (const GivenBack& back : kGivenBack) {
        if (back.with && record.Text(*back.with).empty()) {
            continue;
        }
        std::string text = record.Text(back.column);
        if (back.number && text == "0") {
            text.clear();
        }
        seen.texts[back.name] = text;
    }
    seen.ticks["Transfer09"] = !record.Text(Field::DOTRANSFER).empty();
    seen.promotionPanel = AfterArrearsStart(seen.texts["PromotionDate"]);
    return seen;
}

SeenCase SeenCase::FromRow(const std::map<std::string, std::string>& texts,
                           const std::map<std::string, bool>& ticks) {
    SeenCase seen = Fresh();
    for (const auto& [name, text] : texts) {
        seen.texts[name] = text;
    }
    for (const auto& [name, tick] : ticks) {
        seen.ticks[name] = tick;
    }
    seen.ticks["Leaves"] = seen.ticks["hpl"];
    seen.promotionPanel = AfterArrearsStart(seen.texts["PromotionDate"]);
    return seen;
}

bool SeenCase::Shows(const std::string& name) const {
    const auto inside = kInside.find(name);
    if (inside == kInside.end()) {
        return true;
    }
    return std::all_of(inside->second.begin(), inside->second.end(), [this](const auto& panel) {
        return panel == "promotion" ? promotionPanel : ticks.at(panel);
    });
}

nlohmann::json SeenCase::CaseJson(bool fr22b, double janNda) const {
    // A key left out is the field's first state to the command line: only the others are
    // given, so two cases that price alike give the same JSON.
    static const SeenCase fresh = Fresh();
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [name, text] : texts) {
        if (!kWindowOnly.contains(name) && Shows(name) && text != fresh.texts.at(name)) {
            json[name] = text;
        }
    }
    for (const auto& [name, tick] : ticks) {
        if (!kWindowOnly.contains(name) && Shows(name) && tick) {
            json[name] = tick;
        }
    }
    // A teacher without a promotion has no promotion post.
    if (texts.at("PromotionDate").empty()) {
        json.erase("promopost");
    }
    json["FR22B"] = fr22b ? "yes" : "no";
    json["JanNda"] = janNda;
    return json;
}

void SeenCase::JoiningDateLeft() {
    const std::string& joining = texts["DOJ"];
    if (IsDateText(joining)) {
        texts["DOTimeScale"] =
            joining.substr(0, 6) + std::to_string(std::stoi(joining.substr(6, 4)) + 2);
    }
}

void SeenCase::PromotionDateLeft() {
    promotionPanel = AfterArrearsStart(texts["PromotionDate"]);
}

void SeenCase::Toggle(const std::string& name) {
    const bool on = !ticks[name];
    ticks[name] = on;
    if (name == "Transfer09" && on) {
        texts["Transferdate"] = "";
        texts["transferhra"] = "10";
        texts["transferCCA"] = "Not Applicable";
    }
    if (name == "Sleave" && !on) {
        texts["sl2009"] = "NA";
        texts["sl2010"] = "NA";
    }
}

const std::vector<std::string>& TypedBoxes() {
    static const std::vector<std::string> names = {"txtemp",  "txtschool", "ddoname", "ddodesgn",
                                                   "ddocode", "TresId",    "PFAc",    "BankAc"};
    return names;
}

const std::vector<std::string>& DateBoxes() {
    static const std::vector<std::string> names = {
        "DOJ",          "DOTimeScale", "PromotionDate", "qualificationdate",
        "Transferdate", "hplfrmdt",    "hpltodt"};
    return names;
}

const std::vector<std::string>& ChoiceLists() {
    static const std::vector<std::string> names = {
        "SRI",      "Designation", "promopost",   "HRA",    "CCA",      "SRI2",   "promohra",
        "promocca", "transferhra", "transferCCA", "sl2009", "sl09days", "sl2010", "sl10days"};
    return names;
}

const std::vector<std::string>& Ticks() {
    static const std::vector<std::string> names = {"PHA",    "RA",  "Transfer09",
                                                   "Leaves", "hpl", "Sleave"};
    return names;
}

bool Capitalised(const std::string& name) {
    return name == "txtemp" || name == "txtschool" || name == "ddoname" || name == "ddodesgn";
}

bool AfterArrearsStart(const std::string& date) {
    return IsDateText(date) && DateKey(date) > DateKey("01-04-2009");
}

} // namespace orvanel::ui::testing
