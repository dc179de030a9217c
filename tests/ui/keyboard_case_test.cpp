// The sample case typed with the keyboard alone, field after field by Tab as a clerk does,
// the end month shown by its first letter and chosen by Enter, and "&Ok" pressed: the stored
// record is the one orvanel-cli stores for samples/case.json. The end month walked by the
// arrow keys works nothing out until it is chosen; a case with half-pay leave stays as it was
// stored.

#include "tests/ui/ui_fixture.h"

#include "ui/case/frm_orvanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;

namespace {

QString Cli() {
    return QString::fromLocal8Bit(qgetenv("ORVANEL_BUILD_DIR")) + QStringLiteral("/orvanel-cli");
}

QJsonDocument RunCli(const QStringList& arguments) {
    QProcess process;
    process.start(Cli(), arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning() << "orvanel-cli" << arguments << process.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput());
}

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    while (focus && focus->objectName().isEmpty()) {
        focus = focus->parentWidget();
    }
    return focus ? focus->objectName() : QString();
}

// Keys to whatever has the focus, as the keyboard sends them.
void Keys(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void Press(Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
    }
}

} // namespace

class KeyboardCaseTest : public QObject {
    Q_OBJECT

  private slots:
    void sampleCaseTypedStoresWhatTheCommandLineStores() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        QCOMPARE(FocusName(), QStringLiteral("txtemp"));
        Press(Qt::Key_Backtab);
        QCOMPARE(FocusName(), QStringLiteral("SRI"));

        // The fields in the order Tab visits them, with what is typed into each.
        const std::pair<const char*, const char*> fields[] = {
            {"SRI", "Smt. "},
            {"txtemp", "K. Lakshmi"},
            {"Designation", ""},
            {"txtschool", "Z.P.H.School, Tenali"},
            {"DOJ", "15061996"},
            {"DOTimeScale", ""}, // 15-06-1998, from the date of joining
            {"PromotionDate", "12112009"},
            {"promohra", "12.5"}, // the promotion panel opens after the promotion date
            {"promocca", "O"},
            {"promopost", "S.A(M"},
            {"qualificationdate", ""},
            {"HRA", "12.5"},
            {"CCA", "O"},
            {"PHA", ""},
            {"Transfer09", ""},
            {"Leaves", ""},
            {"SRI2", "Sri "},
            {"ddoname", "P. Venkata Rao"},
            {"ddodesgn", "Head Master,Z.P.H.School,Tenali"},
            {"ddocode", "27010801"},
            {"TresId", "1234567"},
            {"PFAc", "GNT/12345"},
            {"BankAc", "0123456789"},
        };
        for (const auto& [field, typed] : fields) {
            QCOMPARE(FocusName(), QString::fromLatin1(field));
            Keys(QString::fromLatin1(typed));
            Press(Qt::Key_Tab);
        }
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{0});
        QCOMPARE(FocusName(), QStringLiteral("enddatecombo"));
        // The first letter shows the month; Enter chooses it and works the case out, once.
        Keys(QStringLiteral("D"));
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{0});
        QVERIFY(!window.GridCurrent());
        fixture.messages.Answer(true); // "Do you Opted FR22 B?"
        Press(Qt::Key_Return);
        QVERIFY2(window.GridCurrent(), qPrintable(fixture.messages.Texts().join('|')));
        QCOMPARE(fixture.messages.Texts(), QStringList({"Do you Opted FR22 B?"}));
        // From the grid, Tab reaches "&Ok"; the space bar presses it.
        QCOMPARE(FocusName(), QStringLiteral("worksheetgrid"));
        Press(Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("cmdOK"));
        Press(Qt::Key_Space);
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});

        const QJsonDocument stored =
            RunCli({QStringLiteral("store"), QStringLiteral("list"), QStringLiteral("--data-dir"),
                    QString::fromStdString(fixture.DataFolder().string())});
        QCOMPARE(stored.array().size(), 1);
        QTemporaryDir out;
        const QJsonDocument command =
            RunCli({QStringLiteral("case"), QStringLiteral(ORVANEL_SOURCE_DIR "/samples/case.json"),
                    QStringLiteral("--out"), out.path(), QStringLiteral("--no-store")});
        const QJsonObject expected = command.object().value(QStringLiteral("record")).toObject();
        QVERIFY(!expected.isEmpty());
        const QJsonObject typed = stored.array().at(0).toObject();
        for (auto field = expected.begin(); field != expected.end(); ++field) {
            QVERIFY2(
                typed.value(field.key()) == field.value(),
                qPrintable(
                    field.key() + QStringLiteral(": ") +
                    QString::fromUtf8(QJsonDocument(QJsonArray{typed.value(field.key())})
                                          .toJson(QJsonDocument::Compact)) +
                    QStringLiteral(" typed, ") +
                    QString::fromUtf8(
                        QJsonDocument(QJsonArray{field.value()}).toJson(QJsonDocument::Compact)) +
                    QStringLiteral(" by the command")));
        }
        // The stored record also gives its row; a record not stored has none.
        QCOMPARE(typed.value(QStringLiteral("row")).toInt(), 2);
        QCOMPARE(typed.size(), expected.size() + 1);
    }

    // Walking the months by the arrow keys asks nothing and works nothing out; leaving the
    // list chooses the month shown, once.
    void endMonthWalkedByArrowsIsChosenOnLeaving() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        auto* joining = Control<QLineEdit>(window, "DOJ");
        TypeInto(*joining, QStringLiteral("01081993"));
        Leave(*joining);
        TypeInto(*Control<QLineEdit>(window, "ddocode"), QStringLiteral("27010801"));
        auto* months = Control<QComboBox>(window, "enddatecombo");
        months->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Down, 9);
        QCOMPARE(months->currentText(), QStringLiteral("Dec"));
        QVERIFY(fixture.messages.Shown().empty());
        QVERIFY(!window.Timeline());
        Press(Qt::Key_Tab);
        QVERIFY2(window.GridCurrent(), qPrintable(fixture.messages.Texts().join('|')));
        QVERIFY(fixture.messages.Shown().empty());
        QCOMPARE(window.Timeline()->EndDate.Text(), std::string("31-12-2010"));
    }

    // A case with half-pay leave, typed and stored by the keyboard alone: after "&Ok" the
    // window holds the leave it stored and its grid is current, so Ok again would store the
    // same case.
    void halfPayLeaveStaysAfterStoring() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        const std::pair<const char*, const char*> fields[] = {
            {"txtemp", "K. Lakshmi"},
            {"Designation", ""},
            {"txtschool", ""},
            {"DOJ", "15061996"},
            {"DOTimeScale", ""},
            {"PromotionDate", ""},
            {"promopost", ""},
            {"qualificationdate", ""},
            {"HRA", "12.5"},
            {"CCA", ""},
            {"PHA", ""},
            {"Transfer09", ""},
            {"Leaves", " "}, // the space bar ticks it: the leave panel opens
            {"hpl", " "},
            {"hplfrmdt", "01102009"},
            {"hpltodt", "20102009"},
            {"Sleave", ""},
            {"SRI2", ""},
            {"ddoname", ""},
            {"ddodesgn", ""},
            {"ddocode", "27010801"},
        };
        for (const auto& [field, typed] : fields) {
            QCOMPARE(FocusName(), QString::fromLatin1(field));
            Keys(QString::fromLatin1(typed));
            Press(Qt::Key_Tab);
        }
        Control<QWidget>(window, "enddatecombo")->setFocus(Qt::TabFocusReason);
        Keys(QStringLiteral("D"));
        fixture.messages.Answer(false); // "Do you Opted FR22 B?"
        Press(Qt::Key_Return);
        QVERIFY2(window.GridCurrent(), qPrintable(fixture.messages.Texts().join('|')));
        Press(Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("cmdOK"));
        Press(Qt::Key_Space);
        QCOMPARE(fixture.messages.UnansweredQuestions(), 0);
        QVERIFY(!window.HasUnstoredWork());

        QVERIFY(Control<QCheckBox>(window, "hpl")->isChecked());
        QCOMPARE(Control<QLineEdit>(window, "hplfrmdt")->text(), QStringLiteral("01-10-2009"));
        QCOMPARE(Control<QLineEdit>(window, "hpltodt")->text(), QStringLiteral("20-10-2009"));
        QVERIFY(window.GridCurrent());
        QVERIFY(Control<QPushButton>(window, "cmdOK")->isEnabled());
        QVERIFY(!Control<QLabel>(window, "lblnotcurrent")->isVisible());
        QCOMPARE(window.Input().halfPayLeave, true);
    }
};

QTEST_MAIN(KeyboardCaseTest)
#include "keyboard_case_test.moc"
