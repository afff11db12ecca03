#include "startup/firstframe.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>

// Work that the program's first frame does not show waits for that frame: it runs once the
// first window has been painted, in the order it came, and at once when no frame is expected.
class TestFirstFrame : public QObject {
    Q_OBJECT
private slots:
    void runsAtOnceWhenNoFrameIsExpected();
    void waitsForTheFirstWindowsPaint();
    void aWindowNeverPaintedKeepsItWaitingOnlyAWhile();
};

namespace {

// Notes when a window is first painted.
struct PaintWatch : QObject {
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

void TestFirstFrame::runsAtOnceWhenNoFrameIsExpected()
{
    QStringList done;
    AfterFirstFrame([&done] { done << QStringLiteral("a"); });
    QCOMPARE(done, QStringList{QStringLiteral("a")});
}

void TestFirstFrame::waitsForTheFirstWindowsPaint()
{
    QWidget window;
    PaintWatch watch;
    window.installEventFilter(&watch);
    QStringList done;
    bool paintedFirst = true;
    const auto note = [&](const QString &what) {
        return [&, what] {
            paintedFirst = paintedFirst && watch.painted;
            done << what;
        };
    };

    ExpectFirstFrame();
    AfterFirstFrame(note(QStringLiteral("a")));
    AfterFirstFrame(note(QStringLiteral("b")));
    QTest::qWait(100);
    QVERIFY(done.isEmpty());

    window.show();
    QTRY_COMPARE(done, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(paintedFirst);

    // Once the frame is out, work runs at once.
    AfterFirstFrame(note(QStringLiteral("c")));
    QCOMPARE(done.last(), QStringLiteral("c"));
}

void TestFirstFrame::aWindowNeverPaintedKeepsItWaitingOnlyAWhile()
{
    bool done = false;
    ExpectFirstFrame();
    AfterFirstFrame([&done] { done = true; });
    QTest::qWait(200);
    QVERIFY(!done);
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
}

QTEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
