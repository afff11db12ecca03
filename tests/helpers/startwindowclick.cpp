// Runs the start window as the program does, with every real service, and clicks one of
// its buttons while the buttons slide in. Prints where the slide stood at the click and,
// at the end, what the event loop gave back.
//
//   startwindowclick <book folder> <button> [quit]
//
// The book folder stands for the program's folder: its files and its engine folder.
// With "quit" it leaves its event loop by itself soon after the click; otherwise only the
// click can end it.
#include "outside/enginefolder.h"
#include "startup/appfolder.h"
#include "windows/startwindow.h"
#include "windows/twips.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dovrane"));
    QApplication::setApplicationName(QStringLiteral("Lexivo"));
    if (argc < 3) {
        std::fprintf(stderr, "usage: startwindowclick <book folder> <button> [quit]\n");
        return 2;
    }
    setAppFolderForTesting(QString::fromLocal8Bit(argv[1]));
    setEngineFolderForTesting(AppFolder() + QStringLiteral("engine"));
    const QString buttonName = QString::fromLocal8Bit(argv[2]);
    const bool quitAfterClick = argc > 3 && qstrcmp(argv[3], "quit") == 0;

    StartWindow *form = StartWindow::showNew();
    auto *button = form->findChild<QPushButton *>(buttonName);
    if (!button) {
        std::fprintf(stderr, "no button %s\n", argv[2]);
        return 2;
    }
    int ticks = 0;
    // Connected after the window's own handler: this runs once the tick has moved the buttons.
    QObject::connect(form->slideTick, &QTimer::timeout, form, [&] {
        if (++ticks != 20)
            return;
        std::printf("clicked %s at left %g while %s\n", argv[2],
                    double(Twips::left(form->enterButton)),
                    form->slideTick->isActive() ? "sliding" : "settled");
        std::fflush(stdout);
        QTest::mouseClick(button, Qt::LeftButton);
        if (quitAfterClick)
            QTimer::singleShot(1000, &app, &QApplication::quit);
    });
    // A click that never comes, or one that does not end the program, must not hang a test.
    QTimer::singleShot(60000, &app, [] {
        std::printf("gave up waiting\n");
        QApplication::exit(3);
    });
    const int code = QApplication::exec();
    std::printf("event loop left with %d\n", code);
    return code;
}
