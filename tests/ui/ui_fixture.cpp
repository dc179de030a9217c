#include "tests/ui/ui_fixture.h"

#include "ui/case/frm_orvanel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace orvanel::ui::testing {

namespace {

std::unique_ptr<Program> NewProgram(const std::filesystem::path& dataFolder,
                                    store::DataFolderSource source, Messages& messages,
                                    SystemDialogs& dialogs) {
    return std::make_unique<Program>(
        ProgramFolders{.data = dataFolder,
                       .program = QApplication::applicationDirPath().toStdString(),
                       .dataSource = source},
        messages, dialogs);
}

} // namespace

ProgramFixture::ProgramFixture()
    : dataFolder_(folder_.path().toStdString()),
      program_(NewProgram(dataFolder_, source_, messages, dialogs)) {}

ProgramFixture::ProgramFixture(const std::filesystem::path& dataFolder,
                               store::DataFolderSource source)
    : dataFolder_(dataFolder), source_(source),
      program_(NewProgram(dataFolder_, source_, messages, dialogs)) {}

ProgramFixture::~ProgramFixture() = default;

std::filesystem::path ProgramFixture::DataFolder() const {
    return dataFolder_;
}

void ProgramFixture::Start() {
    program_->Start();
    Main().activateWindow();
    if (!QTest::qWaitForWindowActive(&Main())) {
        QFAIL("the main window did not become active");
    }
}

void ProgramFixture::Restart() {
    program_.reset();
    program_ = NewProgram(dataFolder_, source_, messages, dialogs);
    Start();
}

frmOrvanel& ProgramFixture::Case() {
    frmOrvanel* window = program_->CaseWindow();
    if (!window) {
        throw std::logic_error("no case window is loaded");
    }
    return *window;
}

void TypeInto(QLineEdit& box, const QString& text) {
    box.setFocus(Qt::TabFocusReason);
    box.setCursorPosition(0);
    QTest::keyClicks(&box, text);
}

void Leave(QWidget& control) {
    control.setFocus(Qt::TabFocusReason);
    // The next control Tab reaches: closed panels' fields are passed over.
    QWidget* next = control.nextInFocusChain();
    while (next != &control &&
           !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus))) {
        next = next->nextInFocusChain();
    }
    next->setFocus(Qt::TabFocusReason);
}

void Choose(QComboBox& list, const QString& entry) {
    const int index = list.findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        throw std::logic_error("no list entry " + entry.toStdString());
    }
    list.setFocus(Qt::TabFocusReason);
    list.setCurrentIndex(index);
    emit list.activated(index);
}

void Click(QWidget& window, const char* button) {
    auto* control = Control<QPushButton>(window, button);
    if (!control) {
        throw std::logic_error(std::string("no button ") + button);
    }
    QTest::mouseClick(control, Qt::LeftButton);
}

void EnterTrainedCase(frmOrvanel& window, const QString& endMonth) {
    auto* joining = Control<QLineEdit>(window, "DOJ");
    TypeInto(*joining, QStringLiteral("01081993"));
    Leave(*joining);
    TypeInto(*Control<QLineEdit>(window, "txtemp"), QStringLiteral("k.ravi kumar"));
    TypeInto(*Control<QLineEdit>(window, "ddocode"), QStringLiteral("27010801"));
    Choose(*Control<QComboBox>(window, "HRA"), QStringLiteral("12.5"));
    Choose(*Control<QComboBox>(window, "enddatecombo"), endMonth);
}

QString PdfText(const std::filesystem::path& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return QStringLiteral("<pdftotext failed>");
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace orvanel::ui::testing
