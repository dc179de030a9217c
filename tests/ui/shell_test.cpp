// The shell's own rules: the wheel scrolling of the worksheet grid and the two forms of
// the Telugu texts.

#include "ui/shell/telugu_texts.h"
#include "ui/shell/wheel_scroll.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

using namespace orvanel::ui;

namespace {

void Wheel(QTableView& grid, int delta) {
    const QPointF at(10, 10);
    QWheelEvent event(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &event);
}

int TopRow(const QTableView& grid) {
    return grid.rowAt(0) + 1;
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT

  private slots:
    void mouseWheel_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("headingHeight");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("topRow");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("expected");
        QTest::newRow("a page down") << 400 << 33 << 60 << 1 << -120 << 13;
        QTest::newRow("a page up") << 400 << 33 << 60 << 13 << 120 << 1;
        QTest::newRow("ten rows fit: step 10") << 330 << 33 << 60 << 1 << -120 << 11;
        QTest::newRow("nine rows fit: step 2") << 329 << 33 << 60 << 1 << -120 << 3;
        QTest::newRow("up, not above row 1") << 200 << 33 << 60 << 2 << 120 << 1;
        QTest::newRow("up from row 1 stays") << 200 << 33 << 60 << 1 << 120 << 1;
        QTest::newRow("down, not below count - 1") << 200 << 33 << 60 << 58 << -120 << 59;
        QTest::newRow("down from count - 1 stays") << 200 << 33 << 60 << 59 << -120 << 59;
        QTest::newRow("a small turn moves a whole step") << 400 << 33 << 60 << 1 << -15 << 13;
        QTest::newRow("no turn moves down") << 400 << 33 << 60 << 1 << 0 << 13;
        QTest::newRow("no heading height: step 2") << 400 << 0 << 60 << 5 << -120 << 7;
        QTest::newRow("heading row only") << 400 << 33 << 1 << 0 << -120 << 0;
    }

    void mouseWheel() {
        QFETCH(int, height);
        QFETCH(int, headingHeight);
        QFETCH(int, rowCount);
        QFETCH(int, topRow);
        QFETCH(int, rotation);
        QFETCH(int, expected);
        QCOMPARE(MouseWheel({height, headingHeight, rowCount, topRow}, rotation), expected);
    }

    void wheelEventsMoveTheGridOneStepEach() {
        QStandardItemModel model(60, 5);
        QTableView grid;
        grid.setModel(&model);
        grid.verticalHeader()->hide();
        grid.horizontalHeader()->setFixedHeight(33);
        grid.resize(400, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        WheelScroll wheel(grid);
        wheel.Hook();
        wheel.Hook(); // a second activation changes nothing

        Wheel(grid, -120);
        QCOMPARE(TopRow(grid), 13);
        Wheel(grid, -15);
        QCOMPARE(TopRow(grid), 25);
        Wheel(grid, 120);
        QCOMPARE(TopRow(grid), 13);

        // Unhooked, the grid scrolls in its own way again: a small turn moves no row.
        wheel.Unhook();
        Wheel(grid, -15);
        QCOMPARE(TopRow(grid), 13);
    }

    void teluguTextsInTheirTwoForms() {
        const TeluguDisplay legacy(true);
        const QString bytes = legacy.Text(TeluguTextId::T1);
        QCOMPARE(bytes.size(), 48);
        QCOMPARE(bytes.front(), QChar(0xB5));
        QCOMPARE(bytes.at(2), QChar(0x2026)); // the byte 0x85 as Windows-1252 reads it
        QCOMPARE(legacy.Font(QFont()).family(), QStringLiteral("GIST-TLTTDraupadi"));

        const TeluguDisplay unicode(false);
        QCOMPARE(unicode.Text(TeluguTextId::T1), QStringLiteral("దత్తాంశము గణించబడుతుంది ...."));
        QCOMPARE(unicode.Text(TeluguTextId::T6), QStringLiteral("ఇక్కడ 2202 ను నమోదు చేయండి"));
        QCOMPARE(unicode.Font(QFont()).family(), QStringLiteral("Lohit Telugu"));

        // Every text has both forms.
        for (int id = 1; id <= 8; ++id) {
            const auto text = static_cast<TeluguTextId>(id);
            QVERIFY(!LegacyBytes(text).empty());
            QVERIFY(!unicode.Text(text).isEmpty());
        }
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
