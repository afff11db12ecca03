// The cost of one step of the start window's slide, which runs every millisecond while the
// buttons move in: one read of "Enter"'s left edge and five moves.
#include "windows/form1.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

class SlideTick : public QObject {
    Q_OBJECT
private slots:
    void tick()
    {
        Form1 form;
        form.resize(1024, 768);
        form.show();
        form.activate();
        form.timer1Timer();
        // Every call reads the left edge and moves all five buttons, whether or not the
        // slide has already passed its stop.
        QBENCHMARK
        {
            form.timer2Timer();
        }
    }
};

QTEST_MAIN(SlideTick)
#include "slidetick.moc"
