// The cost of one step of the start window's slide, which runs every millisecond while the
// buttons move in: one read of "Enter"'s left edge and five moves.
#include "windows/startwindow.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

class SlideTick : public QObject {
    Q_OBJECT
private slots:
    void tick()
    {
        StartWindow form;
        form.resize(1024, 768);
        form.show();
        form.activate();
        form.startSlide();
        // Every call reads the left edge and moves all five buttons, whether or not the
        // slide has already passed its stop.
        QBENCHMARK
        {
            form.slideStep();
        }
    }
};

QTEST_MAIN(SlideTick)
#include "slidetick.moc"
