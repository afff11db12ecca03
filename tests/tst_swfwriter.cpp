#include "swfwriter.h"
#include <QTest>
class TestSwfWriter : public QObject {
    Q_OBJECT
private slots:
    void header() {}
};
QTEST_MAIN(TestSwfWriter)
#include "tst_swfwriter.moc"
