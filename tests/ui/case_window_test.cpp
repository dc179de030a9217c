#include <QTest>
class CaseWindowTest : public QObject { Q_OBJECT };
QTEST_MAIN(CaseWindowTest)
#include "case_window_test.moc"
