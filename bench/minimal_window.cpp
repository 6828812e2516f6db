// The smallest Qt Widgets program that shows a window: the yardstick for the
// game's start-up time and memory.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(352, 617);
    window.show();
    return QApplication::exec();
}
