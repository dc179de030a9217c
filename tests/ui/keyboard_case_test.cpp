// The sample case typed with the keyboard alone, field after field by Tab as a clerk does,
// the end month chosen by its first letter and "&Ok" pressed: the stored record is the one
// orvanel-cli stores for samples/case.json.

#include "tests/ui/ui_fixture.h"

#include "ui/case/frm_orvanel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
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
        fixture.messages.Answer(true); // "Do you Opted FR22 B?"
        Keys(QStringLiteral("D"));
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
};

QTEST_MAIN(KeyboardCaseTest)
#include "keyboard_case_test.moc"
