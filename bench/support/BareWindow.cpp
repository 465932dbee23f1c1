// The least that a Qt program with a window does: one line of text.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QLabel window("Morvanta");
    window.resize(500, 590);
    window.show();
    return QApplication::exec();
}
