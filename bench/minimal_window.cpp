// The yardstick for the game's start-up cost, time and memory: the smallest Qt Widgets
// program that shows what every real window shows, a menu, a label and a button
// with text (a window without text would skip the font machinery altogether).

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.menuBar()->addMenu(QStringLiteral("Игра"))->addAction(QStringLiteral("Выход"));
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(new QLabel(QStringLiteral("Ходов: 0"), central));
    layout->addWidget(new QPushButton(QStringLiteral("Переписать"), central));
    layout->addStretch();
    window.setCentralWidget(central);
    window.resize(352, 617);
    window.show();
    return QApplication::exec();
}
