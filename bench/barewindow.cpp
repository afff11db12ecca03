// The yardstick for start-up: a Qt Widgets program that shows one empty window, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.showFullScreen();
    return QApplication::exec();
}
