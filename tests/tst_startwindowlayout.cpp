/*
 * Tests the start window's layout arithmetic as data-driven rows. placement turns a window size in
 * twips, the movie size, five button heights and the picture size into positions. slideStops and
 * slid decide whether a sliding control halts and where it moves. Each row gives the inputs and
 * every expected coordinate, so a change to any layout rule fails the rows it touches.
 */
#include "windows/startwindowlayout.h"

#include <QTest>

using namespace StartWindowLayout;

class TestStartWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void slideStops_data();
    void slideStops();
};

// Registering ButtonValues as a metatype lets it serve as a QTest column type for both the heights
// and the expected tops.
Q_DECLARE_METATYPE(StartWindowLayout::ButtonValues)

void TestStartWindowLayout::placement_data()
{
    QTest::addColumn<float>("w");
    QTest::addColumn<float>("h");
    QTest::addColumn<ButtonValues>("heights");
    QTest::addColumn<float>("movieLeft");
    QTest::addColumn<float>("movieTop");
    QTest::addColumn<float>("buttonLeft");
    QTest::addColumn<ButtonValues>("tops");
    QTest::addColumn<float>("imageLeft");
    QTest::addColumn<float>("imageTop");

    // At the design size the 6750 by 6240 movie is centred: (15360 - 6750) / 2 = 4305 and (11520 -
    // 6240) / 2 = 2640. The buttons start 200 past the right edge, at 15560.
    const ButtonValues designHeights = {495, 495, 495, 495, 495};
    QTest::newRow("Design size gives the documented figures")
        << 15360.f << 11520.f << designHeights << 4305.f << 2640.f << 15560.f
        << ButtonValues{8425, 10825, 10225, 9625, 9025} << 12810.f << 6540.f;
    // The picture top is two thirds of the height left beside the 1710-high picture, 2 * (11510 -
    // 1710) / 3, a fraction the float keeps.
    QTest::newRow("Odd sizes keep their halves and thirds, nothing cut to whole twips")
        << 15345.f << 11510.f << designHeights << 4297.5f << 2635.f << 15545.f
        << ButtonValues{8415, 10815, 10215, 9615, 9015} << 12795.f << float(2.0 * 9800 / 3);
    // Each top is the window height minus a fixed offset minus that button's own height: the first
    // is 11520 - 2600 - 500 = 8420, and the third, with height 0, is 11520 - 800 = 10720.
    QTest::newRow("Each button's own height sets its top")
        << 15360.f << 11520.f << ButtonValues{500, 100, 0, 495.5f, 1000} << 4305.f << 2640.f
        << 15560.f << ButtonValues{8420, 11220, 10720, 9624.5f, 8520} << 12810.f << 6540.f;
    // Nothing is clamped: a 300 by 150 window puts the movie at (300 - 6750) / 2 = -3225 and the
    // picture left at 300 - 2550 = -2250, which is 600 plus the 1950-wide picture in from the
    // right.
    QTest::newRow("Window smaller than the movie and the picture")
        << 300.f << 150.f << designHeights << -3225.f << -3045.f << 500.f
        << ButtonValues{-2945, -545, -1145, -1745, -2345} << -2250.f << -1040.f;
}

void TestStartWindowLayout::placement()
{
    QFETCH(float, w);
    QFETCH(float, h);
    QFETCH(ButtonValues, heights);

    const Placement p = StartWindowLayout::placement(w, h, {6750, 6240}, heights, {1950, 1710});

    QTEST(p.movieLeft, "movieLeft");
    QTEST(p.movieTop, "movieTop");
    QTEST(p.buttonLeft, "buttonLeft");
    QTEST(p.buttonTops, "tops");
    QTEST(p.imageLeft, "imageLeft");
    QTEST(p.imageTop, "imageTop");
}

void TestStartWindowLayout::slideStops_data()
{
    QTest::addColumn<float>("enterLeft");
    QTest::addColumn<bool>("stops");
    QTest::addColumn<float>("movedTo");

    // The expected values stop at any left edge of 500 or less, and they move every control 200 to
    // the left whether or not it stops.
    QTest::newRow("Exactly 500 stops") << 500.f << true << 300.f;
    QTest::newRow("Just right of 500 goes on") << 500.25f << false << 300.25f;
    QTest::newRow("Left of 500 stops") << 360.f << true << 160.f;
    QTest::newRow("Far right goes on") << 15560.f << false << 15360.f;
    QTest::newRow("Beyond the left edge stops and still moves") << -100.f << true << -300.f;
}

void TestStartWindowLayout::slideStops()
{
    QFETCH(float, enterLeft);
    QTEST(StartWindowLayout::slideStops(enterLeft), "stops");
    QTEST(StartWindowLayout::slid(enterLeft), "movedTo");
}

QTEST_APPLESS_MAIN(TestStartWindowLayout)
#include "tst_startwindowlayout.moc"
