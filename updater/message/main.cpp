// mvMessage TITLE TEXT KIND: shows a message box for the updater, which does not wait for it.

#include <chrono>
#include <cstdlib>

#include <QApplication>
#include <QTimer>

#include "core/UnitUtils/Strings.h"
#include "widgets/Application.h"
#include "widgets/TDialogPrompts.h"

namespace {

/// Nobody may be there to close the box.
constexpr std::chrono::minutes Patience(1);

/// Qt aborts when it finds no display. The updater has written the text to standard error already.
void LeaveQuietlyWhenFatal(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) {
        std::_Exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    qInstallMessageHandler(LeaveQuietlyWhenFatal);
    int nameAlone = 1;  // a text is no option of Qt's
    const QApplication application(nameAlone, argv);
    UseOwnStyle();
    TDialogPrompts prompts;
    SetApplicationTitle(argv[1]);
    QTimer timer;
    timer.callOnTimeout(&QApplication::closeAllWindows);
    timer.start(Patience);
    ShowMessageBox(argv[2], static_cast<TMessageKind>(ParseInteger(argv[3]).value_or(0)));
}
