#include <QTest>
class PreviewTest : public QObject { Q_OBJECT };
QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
