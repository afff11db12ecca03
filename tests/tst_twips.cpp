/*
 * Tests that Twips::place and Twips::setLeft size a child widget in twips and that the getters
 * read back the twip values given.
 */
#include "windows/twips.h"

#include <QTest>
#include <QWidget>

class TestTwips : public QObject {
    Q_OBJECT
private slots:
    void placeMovesAFreshControl();
    void oneSideKeepsTheOthers();
};

void TestTwips::placeMovesAFreshControl()
{
    QWidget window;
    QWidget control(&window);
    Twips::place(&control, 360, 240, 6495, 495);
    QCOMPARE(control.geometry(), QRect(24, 16, 433, 33));
    QCOMPARE(Twips::left(&control), 360.0f);
    QCOMPARE(Twips::width(&control), 6495.0f);
}

void TestTwips::oneSideKeepsTheOthers()
{
    QWidget window;
    QWidget control(&window);
    Twips::place(&control, 240, 1080, 5175, 495);
    Twips::setLeft(&control, 1007);
    // The pixel values are the twips over 15, so 1007 becomes 67, yet left still reads 1007. The
    // twip value itself is kept rather than recomputed from pixels.
    QCOMPARE(control.geometry(), QRect(67, 72, 345, 33));
    QCOMPARE(Twips::left(&control), 1007.0f);
    QCOMPARE(Twips::top(&control), 1080.0f);
    QCOMPARE(Twips::height(&control), 495.0f);
}

QTEST_MAIN(TestTwips)
#include "tst_twips.moc"
