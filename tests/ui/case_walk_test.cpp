// The case window walked as a clerk walks it: a seeded run of random actions (a field typed
// or chosen, a panel ticked or unticked, the end month chosen, Ok, New Entry, a stored case
// reopened, a roster's row shown, a stored case removed and put back by Undo) beside a plain
// model of what the clerk sees (case_walk_model.h). After every action the window shows what
// the model says; an end month works the case out exactly when the command line's case run
// does for the fields shown; after every Ok and Undo the store holds, row by row, what
// `orvanel-cli case` stores for the fields shown: its very code (the case JSON read, the end
// month chosen, the case confirmed), run here in the test's own process.
//
// The seeds and the length of a walk are fixed below for CI; ORVANEL_WALK_SEED=N walks that
// seed instead and ORVANEL_WALK_STEPS=N takes that many steps. A failure names the seed and
// the actions that led to it.

#include "cli/case_json.h"
#include "documents/case_confirmation.h"
#include "documents/case_workbook.h"
#include "documents/end_month_choice.h"
#include "documents/roster_columns.h"
#include "documents/roster_template.h"
#include "engine/case_input.h"
#include "rules/capitalize_words.h"
#include "rules/case_lists.h"
#include "sheets/workbook.h"
#include "sheets/xlsx_writer.h"
#include "store/possible_duplicate.h"
#include "store/record_store.h"
#include "tests/ui/case_walk_model.h"
#include "tests/ui/ui_fixture.h"
#include "ui/case/frm_orvanel.h"
#include "ui/case/worksheet_grid.h"
#include "ui/roster/frm_roster.h"
#include "ui/stored/frm_stored.h"
#include "ui/stored/stored_cases_model.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>
#include <random>
#include <sstream>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;
namespace documents = orvanel::documents;
namespace engine = orvanel::engine;
namespace rules = orvanel::rules;
namespace sheets = orvanel::sheets;
namespace store = orvanel::store;

namespace {

constexpr double kJanuaryRate = 64.5;
// CI walks two seeds, 150 steps each; between them they reach every question the window asks.
constexpr unsigned kSeeds[] = {6, 17};
constexpr int kSteps = 150;
constexpr int kRosterRows = 6;

// What the clerk types into a box, a text or a date ("" empties it).
const std::map<std::string, std::vector<std::string>> kTyped = {
    {"txtemp", {"k.lakshmi", "S.Devi", "p.venkata ramana", "K.Ravi Kumar"}},
    {"txtschool", {"z.p.h.school, tenali", "M.P.P.School Guntur", ""}},
    {"ddoname", {"P.Venkata Rao", "s.rama devi", ""}},
    {"ddodesgn", {"Head Master,Z.P.H.School,Tenali", "mandal educational officer, guntur", ""}},
    {"ddocode", {"27010801", "27010802", "27010801", ""}},
    {"TresId", {"1234567", ""}},
    {"PFAc", {"GNT/12345", ""}},
    {"BankAc", {"0123456789", ""}},
    {"DOJ", {"15-06-1996", "01-08-1993", "10-07-1998", "20-11-1990", "05-09-2003"}},
    {"DOTimeScale", {"15-06-1998", "01-08-1995", "01-01-1999"}},
    {"PromotionDate", {"", "12-11-2009", "01-04-2009", "02-04-2009", "15-07-2005", "01-06-2010"}},
    {"qualificationdate", {"", "", "20-04-1998", "15-05-2000"}},
    {"Transferdate", {"", "01-07-2009", "15-10-2009", "01-06-2010"}},
    {"hplfrmdt", {"", "10-08-2009", "01-10-2009"}},
    {"hpltodt", {"", "20-09-2009", "20-10-2009", "15-01-2010"}},
};

// The entries a list offers.
std::vector<std::string> EntriesOf(const std::string& list) {
    const std::map<std::string, rules::ListEntries (*)()> lists = {
        {"SRI", rules::TitleEntries},
        {"SRI2", rules::TitleEntries},
        {"Designation", rules::DesignationEntries},
        {"promopost", rules::PromotionPostEntries},
        {"HRA", rules::HraEntries},
        {"promohra", rules::HraEntries},
        {"transferhra", rules::HraEntries},
        {"CCA", rules::CityClassEntries},
        {"promocca", rules::CityClassEntries},
        {"transferCCA", rules::CityClassEntries},
        {"sl2009", rules::SurrenderLeave2009Entries},
        {"sl2010", rules::SurrenderLeave2010Entries},
        {"sl09days", rules::SurrenderLeaveDaysEntries},
        {"sl10days", rules::SurrenderLeaveDaysEntries},
        {"enddatecombo", rules::EndMonthEntries},
    };
    std::vector<std::string> entries;
    for (const std::string_view entry : lists.at(list)()) {
        entries.emplace_back(entry);
    }
    return entries;
}

QString QText(const std::string& text) {
    return QString::fromStdString(text);
}

// What the window's check did not find as the model says.
struct WalkFailure {
    std::string what;
};

// What the command line's case run gives for a case.
struct CommandCase {
    bool workedOut = false;              // its end month's checks and timeline passed
    std::optional<store::Record> record; // the record it stores
    std::string failure;                 // why not
};

CommandCase RunCommand(const nlohmann::json& json, const std::filesystem::path& dataFolder) {
    CommandCase result;
    try {
        const engine::CaseInput input = orvanel::cli::CaseInputFromJson(json);
        if (auto refusal = engine::CaseRefusal(input)) {
            result.failure = refusal->message;
            return result;
        }
        const auto workbook = documents::OpenCaseWorkbook(
            dataFolder, QApplication::applicationDirPath().toStdString());
        engine::WorksheetTable table;
        engine::WalkState walk;
        const bool opted = input.fr22bOpted;
        const engine::TimelineState timeline =
            documents::ChooseEndMonth(*workbook, input, table, walk, [opted] { return opted; });
        result.workedOut = true;
        result.record = documents::ConfirmCase(*workbook, input,
                                               {table, timeline.LastRow, timeline.EndDate}, nullptr)
                            .record;
    } catch (const std::exception& failure) {
        result.failure = failure.what();
    }
    return result;
}

std::string RecordText(const store::Record& record) {
    std::string text;
    for (std::size_t field = 0; field < store::kFieldCount; ++field) {
        const std::string value = record.Text(static_cast<store::Field>(field));
        if (!value.empty()) {
            text += std::string(store::kFieldNames[field]) + "=" + value + " ";
        }
    }
    return text;
}

// A teacher of the roster: texts and ticks by control name, and the FR22B answer.
struct RosterTeacher {
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> ticks;
    bool fr22b = false;
};

class Walk {
  public:
    Walk(unsigned seed, int steps) : random_(seed), steps_(steps) {}

    void Run();
    std::string Log() const;
    // How often each thing the walk checks happened.
    std::string Counts() const;

  private:
    void Start();
    RosterTeacher RandomTeacher();
    void WriteRoster();
    void Step();

    // The clerk's actions.
    void TypeBox(const std::string& name);
    void TypeDate(const std::string& name);
    void ChooseList(const std::string& name);
    void ClickTick(const std::string& name);
    void ChooseEndMonth();
    void PressOk();
    void PressNewEntry();
    void ReopenStored();
    void ShowRosterRow();
    void RemoveStored();
    void UndoRemoval();

    // The focus leaves the control it is in, as the next action takes it elsewhere: leaving
    // the date of joining or the promotion date does what it does.
    void Settle();
    // The grid is current while the case shown is the one it was worked out from.
    void Recompute();
    void ExpectWorkedOut(const CommandCase& command);
    frmStored& Stored();
    void SelectStoredRow(frmStored& window, std::size_t row);

    void CheckWindow();
    void CheckStore();
    void Fail(const std::string& what) const { throw WalkFailure{what}; }

    template <class T>
    T& Pick(std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
    }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    void Note(const std::string& action) {
        log_.push_back(std::to_string(log_.size() + 1) + ". " + action);
    }

    std::mt19937 random_;
    int steps_;
    std::unique_ptr<ProgramFixture> fixture_;
    QTemporaryDir folder_;
    frmOrvanel* window_ = nullptr;

    SeenCase seen_ = SeenCase::Fresh();
    bool fr22b_ = false;                       // the FR22B answer the end month was chosen with
    bool gridCurrent_ = false;                 // "&Ok" may store
    std::optional<nlohmann::json> workedCase_; // the case the grid was worked out from
    bool newEnabled_ = false;                  // "New Entry" is enabled once a case is stored
    std::optional<std::size_t> reopened_;
    std::map<std::size_t, store::Record> stored_;
    struct Removal {
        store::StoredRecord removed;
        std::vector<store::StoredRecord> beside; // its possible duplicates stored then
    };
    std::optional<Removal> removal_;
    std::vector<RosterTeacher> roster_;
    std::vector<std::string> log_;
    std::map<std::string, int> counts_;
};

std::string Walk::Counts() const {
    std::string text;
    for (const auto& [what, count] : counts_) {
        text += (text.empty() ? "" : ", ") + what + " " + std::to_string(count);
    }
    return text;
}

std::string Walk::Log() const {
    std::string text;
    const std::size_t first = log_.size() > 60 ? log_.size() - 60 : 0;
    for (std::size_t i = first; i < log_.size(); ++i) {
        text += log_[i] + "\n";
    }
    return text;
}

void Walk::Start() {
    fixture_ = std::make_unique<ProgramFixture>();
    {
        store::RecordStore rates(fixture_->DataFolder());
        store::DaSettings settings = rates.Settings();
        settings.janRate = kJanuaryRate;
        rates.SaveSettings(settings);
    }
    fixture_->Start();
    window_ = &fixture_->Case();
    for (int i = 0; i < kRosterRows; ++i) {
        roster_.push_back(RandomTeacher());
    }
    WriteRoster();
}

RosterTeacher Walk::RandomTeacher() {
    RosterTeacher teacher;
    auto& t = teacher.texts;
    for (const char* list : {"SRI", "Designation", "HRA", "CCA", "SRI2", "enddatecombo"}) {
        t[list] = Pick(EntriesOf(list));
    }
    if (t["enddatecombo"] == "---Select---") {
        t["enddatecombo"] = "Dec";
    }
    for (const char* box : {"txtemp", "txtschool", "ddoname", "ddodesgn", "ddocode", "TresId",
                            "DOJ", "qualificationdate", "PromotionDate"}) {
        t[box] = Pick(kTyped.at(box));
        if (Capitalised(box)) {
            t[box] = rules::CapitalizeWords(t[box]);
        }
    }
    t["DOTimeScale"] =
        Chance(0.5) ? Pick(kTyped.at("DOTimeScale"))
                    : t["DOJ"].substr(0, 6) + std::to_string(std::stoi(t["DOJ"].substr(6)) + 2);
    if (!t["PromotionDate"].empty()) {
        std::vector<std::string> posts = EntriesOf("promopost");
        posts.erase(posts.begin()); // "--- Select ---"
        t["promopost"] = Pick(posts);
        if (AfterArrearsStart(t["PromotionDate"])) {
            t["promohra"] = Pick(EntriesOf("promohra"));
            t["promocca"] = Pick(EntriesOf("promocca"));
        }
    }
    teacher.ticks["PHA"] = Chance(0.3);
    teacher.ticks["RA"] = teacher.ticks["PHA"] && Chance(0.5);
    teacher.ticks["Transfer09"] = Chance(0.4);
    if (teacher.ticks["Transfer09"]) {
        t["Transferdate"] = Pick(kTyped.at("Transferdate"));
        t["transferhra"] = Pick(EntriesOf("transferhra"));
        t["transferCCA"] = Pick(EntriesOf("transferCCA"));
    }
    teacher.ticks["hpl"] = Chance(0.4);
    if (teacher.ticks["hpl"]) {
        t["hplfrmdt"] = "10-08-2009";
        t["hpltodt"] = "20-09-2009";
    }
    teacher.fr22b = Chance(0.5);
    return teacher;
}

void Walk::WriteRoster() {
    const auto book = documents::RosterTemplate();
    sheets::Worksheet& sheet = book->Sheet(std::string(documents::kRosterSheet));
    const auto columns = documents::RosterColumns();
    for (std::size_t i = 0; i < roster_.size(); ++i) {
        const RosterTeacher& teacher = roster_[i];
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string key(columns[c].key);
            std::string value;
            if (key == "FR22B") {
                value = teacher.fr22b ? "Yes" : "No";
            } else if (const auto tick = teacher.ticks.find(key); tick != teacher.ticks.end()) {
                value = tick->second ? "Yes" : "No";
            } else if (const auto text = teacher.texts.find(key); text != teacher.texts.end()) {
                value = text->second;
            }
            if (!value.empty()) {
                sheet.SetValue(static_cast<int>(i) + 2, static_cast<int>(c) + 1, value);
            }
        }
    }
    const std::filesystem::path file =
        std::filesystem::path(folder_.path().toStdString()) / "staff.xlsx";
    sheets::WriteXlsx(*book, file);
    Control<QAction>(fixture_->Main(), "mnuroster")->trigger();
    frmRoster* roster = fixture_->Run().RosterWindow();
    if (!roster) {
        Fail("the roster window did not open");
    }
    fixture_->dialogs.openAnswer = file;
    Click(*roster, "openRoster");
    if (roster->Model().rowCount() != kRosterRows) {
        Fail("the roster window lists " + std::to_string(roster->Model().rowCount()) + " rows");
    }
    fixture_->messages.Clear();
}

void Walk::Run() {
    Start();
    CheckWindow();
    for (int step = 0; step < steps_; ++step) {
        Settle();
        Recompute();
        Step();
        Recompute();
        CheckWindow();
    }
}

void Walk::Step() {
    enum Action { Box, Date, List, Tick, EndMonth, Ok, NewEntry, Reopen, Roster, Remove, Undo };
    std::vector<Action> actions;
    std::vector<double> weights;
    const auto offer = [&](Action action, double weight) {
        actions.push_back(action);
        weights.push_back(weight);
    };
    offer(Box, 2);
    offer(Date, 3);
    offer(List, 3);
    offer(Tick, 4);
    offer(EndMonth, 4);
    offer(Roster, 1);
    if (gridCurrent_) {
        offer(Ok, 10);
    }
    if (newEnabled_) {
        offer(NewEntry, 1);
    }
    if (!stored_.empty()) {
        offer(Reopen, 2);
        offer(Remove, 2);
    }
    if (removal_) {
        offer(Undo, 3);
    }
    const auto shownOf = [this](const std::vector<std::string>& names) {
        std::vector<std::string> shown;
        for (const std::string& name : names) {
            if (seen_.Shows(name)) {
                shown.push_back(name);
            }
        }
        return shown;
    };
    switch (
        actions[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_)]) {
    case Box:
        return TypeBox(Pick(TypedBoxes()));
    case Date:
        return TypeDate(Pick(shownOf(DateBoxes())));
    case List:
        return ChooseList(Pick(shownOf(ChoiceLists())));
    case Tick:
        return ClickTick(Pick(shownOf(Ticks())));
    case EndMonth:
        return ChooseEndMonth();
    case Ok:
        return PressOk();
    case NewEntry:
        return PressNewEntry();
    case Reopen:
        return ReopenStored();
    case Roster:
        return ShowRosterRow();
    case Remove:
        return RemoveStored();
    case Undo:
        return UndoRemoval();
    }
}

void Walk::Settle() {
    QWidget* focus = QApplication::focusWidget();
    const bool joining = focus == Control<QWidget>(*window_, "DOJ");
    const bool promotion = focus == Control<QWidget>(*window_, "PromotionDate");
    if (!joining && !promotion) {
        return;
    }
    if (joining) {
        seen_.JoiningDateLeft();
    } else {
        seen_.PromotionDateLeft();
    }
    Control<QWidget>(*window_, "cmdclose")->setFocus(Qt::TabFocusReason);
    fixture_->messages.Clear(); // "Invalid Date of Joining" for an empty date
}

void Walk::Recompute() {
    gridCurrent_ = workedCase_ && seen_.CaseJson(fr22b_, kJanuaryRate) == *workedCase_;
}

void Walk::TypeBox(const std::string& name) {
    const std::string typed = Pick(kTyped.at(name));
    Note("type " + name + " \"" + typed + "\"");
    auto* box = Control<QLineEdit>(*window_, name.c_str());
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    if (typed.empty()) {
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, QText(typed));
    }
    seen_.texts[name] = Capitalised(name) ? rules::CapitalizeWords(typed) : typed;
    Leave(*box);
}

void Walk::TypeDate(const std::string& name) {
    const std::string typed = Pick(kTyped.at(name));
    Note("type " + name + " \"" + typed + "\"");
    auto* box = Control<QLineEdit>(*window_, name.c_str());
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    if (typed.empty()) {
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QString digits = QText(typed);
        QTest::keyClicks(box, digits.remove(QLatin1Char('-')));
    }
    seen_.texts[name] = typed;
    Leave(*box);
    if (name == "DOJ") {
        seen_.JoiningDateLeft();
    } else if (name == "PromotionDate") {
        seen_.PromotionDateLeft();
    }
}

void Walk::ChooseList(const std::string& name) {
    const std::string entry = Pick(EntriesOf(name));
    Note("choose " + name + " \"" + entry + "\"");
    Choose(*Control<QComboBox>(*window_, name.c_str()), QText(entry));
    seen_.texts[name] = entry;
}

void Walk::ClickTick(const std::string& name) {
    Note("click " + name);
    Control<QCheckBox>(*window_, name.c_str())->click();
    seen_.Toggle(name);
}

void Walk::ChooseEndMonth() {
    std::vector<std::string> months = EntriesOf("enddatecombo");
    months.erase(months.begin()); // "---Select---"
    const std::string month = Pick(months);
    fr22b_ = Chance(0.5);
    Note("end month " + month + (fr22b_ ? " (FR22B yes)" : " (FR22B no)"));
    seen_.texts["enddatecombo"] = month;
    const CommandCase command =
        RunCommand(seen_.CaseJson(fr22b_, kJanuaryRate), fixture_->DataFolder());
    fixture_->messages.Clear();
    fixture_->messages.Answer(fr22b_); // "Do you Opted FR22 B?", when the walk asks it
    Choose(*Control<QComboBox>(*window_, "enddatecombo"), QText(month));
    ExpectWorkedOut(command);
}

void Walk::ExpectWorkedOut(const CommandCase& command) {
    ScriptedMessages& messages = fixture_->messages;
    if (window_->GridCurrent() != command.workedOut) {
        Fail(std::string(window_->GridCurrent() ? "the window worked the case out"
                                                : "the window did not work the case out") +
             " (it said: " + messages.Texts().join(QStringLiteral(" | ")).toStdString() +
             "); the command line " +
             (command.workedOut ? std::string("did") : "did not: " + command.failure) +
             "\ncase: " + seen_.CaseJson(fr22b_, kJanuaryRate).dump());
    }
    if (messages.UnansweredQuestions() > 0) {
        Fail("a question nobody expected: " + messages.Texts().join(" | ").toStdString());
    }
    gridCurrent_ = command.workedOut;
    workedCase_.reset();
    if (command.workedOut) {
        workedCase_ = seen_.CaseJson(fr22b_, kJanuaryRate);
    }
    ++counts_[command.workedOut ? "worked out" : "refused"];
    messages.Clear();
}

void Walk::PressOk() {
    const nlohmann::json json = seen_.CaseJson(fr22b_, kJanuaryRate);
    const CommandCase command = RunCommand(json, fixture_->DataFolder());
    if (!command.record) {
        Fail("the command line stores nothing for a case it worked out: " + command.failure);
    }
    ScriptedMessages& messages = fixture_->messages;
    messages.Clear();
    std::string plan;
    bool stores = true;
    bool replaces = false;
    std::size_t row = 0;
    if (reopened_ && !stored_.contains(*reopened_)) {
        stores = Chance(0.7); // "... removed ... Store this case as a new case?"
        messages.Answer(stores);
        plan =
            stores ? "its row removed meanwhile, stored as new; " : "its row removed meanwhile, No";
        ++counts_["asked to store as new"];
        if (stores) {
            reopened_.reset();
        }
    }
    if (stores && reopened_) {
        stores = Chance(0.8); // "Replace the stored case of ... ?"
        messages.Answer(stores);
        replaces = true;
        row = *reopened_;
        plan += stores ? "replaces its row" : "replace refused";
    } else if (stores) {
        std::optional<std::size_t> newest;
        for (const auto& [at, record] : stored_) {
            if (store::PossibleDuplicates(*command.record, record)) {
                newest = at;
            }
        }
        if (newest) {
            const std::string choice =
                Pick(std::vector<std::string>{"Replace", "Store another", "Cancel"});
            messages.AnswerChoice(QText(choice));
            plan += "possible duplicate in row " + std::to_string(*newest) + ": " + choice;
            ++counts_["possible duplicate asked"];
            stores = choice != "Cancel";
            replaces = choice == "Replace";
            row = replaces ? *newest : 0;
        }
        if (stores && !replaces) {
            row = stored_.empty() ? 2 : stored_.rbegin()->first + 1;
            plan += " appended";
        }
    }
    Note("Ok: " + plan + " (row " + std::to_string(row) + ")");
    Click(*window_, "cmdOK");
    if (messages.UnansweredQuestions() > 0 || messages.PendingAnswers() > 0) {
        Fail("Ok asked otherwise than expected: " + messages.Texts().join(" | ").toStdString());
    }
    ++counts_[stores ? (replaces ? "Ok replaced" : "Ok appended") : "Ok declined"];
    if (stores) {
        stored_[row] = *command.record;
        if (replaces) {
            reopened_ = row; // the window now holds the case stored in that row
        }
        newEnabled_ = true;
    }
    messages.Clear();
    CheckStore();
}

void Walk::PressNewEntry() {
    Note("New Entry");
    ++counts_["New Entry"];
    Click(*window_, "cmdnew");
    seen_ = SeenCase::NewEntry();
    workedCase_.reset();
    reopened_.reset();
}

frmStored& Walk::Stored() {
    Control<QAction>(fixture_->Main(), "mnustored")->trigger();
    frmStored* window = fixture_->Run().StoredWindow();
    if (!window) {
        Fail("the Stored Cases window did not open");
    }
    return *window;
}

void Walk::SelectStoredRow(frmStored& window, std::size_t row) {
    QTableView& grid = window.Grid();
    grid.clearSelection();
    for (int line = 0; line < grid.model()->rowCount(); ++line) {
        const QModelIndex index = grid.model()->index(line, StoredCasesModel::Row);
        if (index.data().toULongLong() == row) {
            grid.selectionModel()->select(index,
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
            grid.selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            return;
        }
    }
    Fail("Stored Cases lists no case in row " + std::to_string(row));
}

void Walk::ReopenStored() {
    std::vector<std::size_t> rows;
    for (const auto& [row, record] : stored_) {
        rows.push_back(row);
    }
    const std::size_t row = Pick(rows);
    Note("Stored Cases: open row " + std::to_string(row));
    frmStored& list = Stored();
    SelectStoredRow(list, row);
    fixture_->messages.Clear();
    fixture_->messages.AnswerChoice(QStringLiteral("Discard")); // the case on screen, if typed
    Click(list, "cmdopen");
    ++counts_["reopened"];
    seen_ = SeenCase::Reopened(stored_[row]);
    reopened_ = row;
    workedCase_.reset();
    fixture_->messages.Clear();
}

void Walk::ShowRosterRow() {
    Control<QAction>(fixture_->Main(), "mnuroster")->trigger();
    frmRoster* roster = fixture_->Run().RosterWindow();
    auto* table = roster->findChild<QTableView*>(QStringLiteral("rosterRows"));
    const int line = std::uniform_int_distribution<int>(0, kRosterRows - 1)(random_);
    const int sheetRow = roster->Model().CaseAt(line).row;
    const RosterTeacher& teacher = roster_.at(static_cast<std::size_t>(sheetRow - 2));
    Note("Roster: show row " + std::to_string(sheetRow));
    ++counts_["roster rows shown"];
    table->selectRow(line);
    seen_ = SeenCase::FromRow(teacher.texts, teacher.ticks);
    fr22b_ = teacher.fr22b;
    const CommandCase command =
        RunCommand(seen_.CaseJson(fr22b_, kJanuaryRate), fixture_->DataFolder());
    fixture_->messages.Clear();
    fixture_->messages.AnswerChoice(QStringLiteral("Discard")); // the case on screen, if typed
    Click(*roster, "showCase");
    reopened_.reset();
    ExpectWorkedOut(command);
}

void Walk::RemoveStored() {
    std::vector<std::size_t> rows;
    for (const auto& [row, record] : stored_) {
        rows.push_back(row);
    }
    const std::size_t row = Pick(rows);
    Note("Stored Cases: remove row " + std::to_string(row));
    frmStored& list = Stored();
    SelectStoredRow(list, row);
    fixture_->messages.Clear();
    fixture_->messages.Answer(true); // "Remove this case from the stored cases?"
    Click(list, "cmdremove");
    if (fixture_->messages.PendingAnswers() > 0 || fixture_->messages.UnansweredQuestions() > 0) {
        Fail("Remove asked otherwise than expected");
    }
    Removal removal{{row, stored_[row]}, {}};
    stored_.erase(row);
    for (const auto& [at, record] : stored_) {
        if (store::PossibleDuplicates(removal.removed.record, record)) {
            removal.beside.push_back({at, record});
        }
    }
    removal_ = removal;
    ++counts_["removed"];
    fixture_->messages.Clear();
    CheckStore();
}

void Walk::UndoRemoval() {
    frmStored& list = Stored();
    if (!Control<QPushButton>(list, "cmdundo")->isVisible()) {
        Fail("Stored Cases offers no Undo after a removal");
    }
    const store::StoredRecord& removed = removal_->removed;
    // The teacher's cases stored since the removal, the newest last.
    std::vector<std::size_t> since;
    for (const auto& [at, record] : stored_) {
        const store::StoredRecord now{at, record};
        if (store::PossibleDuplicates(removed.record, record) &&
            std::find(removal_->beside.begin(), removal_->beside.end(), now) ==
                removal_->beside.end()) {
            since.push_back(at);
        }
    }
    ScriptedMessages& messages = fixture_->messages;
    messages.Clear();
    bool putBack = true;
    if (!since.empty()) {
        putBack = Chance(0.5);
        messages.Answer(putBack);
    }
    Note("Stored Cases: Undo" +
         (since.empty() ? std::string()
                        : std::string(" (stored again in row ") + std::to_string(since.back()) +
                              (putBack ? "), Yes" : "), No")));
    Click(list, "cmdundo");
    if (messages.PendingAnswers() > 0 || messages.UnansweredQuestions() > 0) {
        Fail("Undo asked otherwise than expected: " + messages.Texts().join(" | ").toStdString());
    }
    if (!since.empty()) {
        if (messages.DefaultButtons() != QStringList{QStringLiteral("No")}) {
            Fail("Undo's question about a case stored again has Yes as its default");
        }
        const QString row = QStringLiteral("row %1").arg(since.back());
        if (!list.StatusText().contains(row)) {
            Fail("Undo does not say which row holds the teacher now: " +
                 list.StatusText().toStdString());
        }
    }
    ++counts_[since.empty() ? "undone" : (putBack ? "undone after Yes" : "undo declined")];
    if (putBack) {
        const std::size_t row =
            stored_.contains(removed.row) ? stored_.rbegin()->first + 1 : removed.row;
        stored_[row] = removed.record;
    }
    removal_.reset();
    messages.Clear();
    CheckStore();
}

void Walk::CheckWindow() {
    std::string wrong;
    for (const auto& [name, text] : seen_.texts) {
        QWidget* control = Control<QWidget>(*window_, name.c_str());
        QString shown;
        if (const auto* list = qobject_cast<QComboBox*>(control)) {
            shown = list->currentText();
        } else {
            const auto* box = qobject_cast<QLineEdit*>(control);
            shown = box->inputMask().isEmpty() ? box->text() : box->displayText();
            if (shown == QStringLiteral("__-__-____")) {
                shown.clear();
            }
        }
        if (shown.toStdString() != text) {
            wrong +=
                "\n  " + name + ": \"" + shown.toStdString() + "\", the model \"" + text + "\"";
        }
    }
    for (const auto& [name, tick] : seen_.ticks) {
        if (Control<QCheckBox>(*window_, name.c_str())->isChecked() != tick) {
            wrong += "\n  " + name + (tick ? " unticked" : " ticked");
        }
    }
    const std::pair<const char*, bool> panels[] = {{"frameTransfer", seen_.ticks["Transfer09"]},
                                                   {"frameleaves", seen_.ticks["Leaves"]},
                                                   {"framehpl", seen_.ticks["hpl"]},
                                                   {"frameSL", seen_.ticks["Sleave"]},
                                                   {"framepromotion", seen_.promotionPanel},
                                                   {"RA", seen_.ticks["PHA"]},
                                                   {"cmdOK", gridCurrent_},
                                                   {"cmdnew", newEnabled_}};
    for (const auto& [name, open] : panels) {
        QWidget* panel = Control<QWidget>(*window_, name);
        const bool shown =
            qobject_cast<QPushButton*>(panel) ? panel->isEnabled() : !panel->isHidden();
        if (shown != open) {
            wrong += std::string("\n  ") + name + (open ? " closed" : " open");
        }
    }
    if (!wrong.empty()) {
        Fail("the window shows otherwise than the model:" + wrong);
    }
}

void Walk::CheckStore() {
    std::map<std::size_t, store::Record> actual;
    for (store::StoredRecord& stored : store::RecordStore(fixture_->DataFolder()).StoredRecords()) {
        actual[stored.row] = std::move(stored.record);
    }
    if (actual == stored_) {
        return;
    }
    std::string wrong;
    std::set<std::size_t> rows;
    for (const auto& [row, record] : actual) {
        rows.insert(row);
    }
    for (const auto& [row, record] : stored_) {
        rows.insert(row);
    }
    for (const std::size_t row : rows) {
        const auto held = actual.find(row);
        const auto expected = stored_.find(row);
        const std::string heldText = held == actual.end() ? "nothing" : RecordText(held->second);
        const std::string expectedText =
            expected == stored_.end() ? "nothing" : RecordText(expected->second);
        if (heldText != expectedText) {
            wrong += "\n  row " + std::to_string(row) + " holds " + heldText +
                     "\n   the command line stores " + expectedText;
        }
    }
    Fail("the store holds otherwise than the command line stores for the fields shown:" + wrong);
}

} // namespace

class CaseWalkTest : public QObject {
    Q_OBJECT

  private slots:
    void theWindowStoresWhatTheCommandLineStoresForWhatItShows() {
        std::vector<unsigned> seeds(std::begin(kSeeds), std::end(kSeeds));
        int steps = kSteps;
        if (const QByteArray seed = qgetenv("ORVANEL_WALK_SEED"); !seed.isEmpty()) {
            seeds = {seed.toUInt()};
        }
        if (const QByteArray count = qgetenv("ORVANEL_WALK_STEPS"); !count.isEmpty()) {
            steps = count.toInt();
        }
        for (const unsigned seed : seeds) {
            Walk walk(seed, steps);
            try {
                walk.Run();
            } catch (const WalkFailure& failure) {
                QFAIL(
                    qPrintable(QStringLiteral("walk of seed %1 (ORVANEL_WALK_SEED=%1 walks it "
                                              "again): %2\nthe actions, the last one failing:\n%3")
                                   .arg(seed)
                                   .arg(QText(failure.what), QText(walk.Log()))));
            } catch (const std::exception& failure) {
                QFAIL(qPrintable(QStringLiteral("walk of seed %1: %2\n%3")
                                     .arg(seed)
                                     .arg(QString::fromUtf8(failure.what()), QText(walk.Log()))));
            }
            qInfo("walk of seed %u: %d steps; %s", seed, steps, walk.Counts().c_str());
        }
    }
};

QTEST_MAIN(CaseWalkTest)
#include "case_walk_test.moc"
