#include "tests/support/TNextDialog.h"

#include <list>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

namespace {

constexpr const char* ClaimName = "ScriptClaim";

std::list<const TNextDialog*>& Waiting() {
    static std::list<const TNextDialog*> scripts;
    return scripts;
}

/// Marks a dialog as taken by a script until it is hidden, after which it may be shown for another one.
class TClaim final : public QObject {
public:
    explicit TClaim(QWidget& dialog) : QObject(&dialog) {
        setObjectName(ClaimName);
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            setObjectName("");
        }
        return false;
    }
};

bool IsReadyForScript(const QWidget& dialog) {
    return dialog.windowHandle() && dialog.windowHandle()->isExposed() &&
           !dialog.findChild<QObject*>(ClaimName, Qt::FindDirectChildrenOnly);
}

}  // namespace

TNextDialog::TNextDialog(TDialogScript script) : FScript(std::move(script)) {
    Waiting().push_back(this);
    FTimer.callOnTimeout([this] { LookForDialog(); });
    FTimer.start(5);
}

TNextDialog::~TNextDialog() {
    if (Waiting().remove(this) > 0) {
        ADD_FAILURE() << "the expected dialog did not appear";
    }
}

void TNextDialog::LookForDialog() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (Waiting().front() == this && dialog && IsReadyForScript(*dialog)) {
        FTimer.stop();
        Waiting().pop_front();
        new TClaim(*dialog);
        Play(*dialog);
    }
}

void TNextDialog::Play(QWidget& dialog) {
    const QPointer<QWidget> survivor(&dialog);
    try {
        FScript(dialog);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    FDone = true;
    if (survivor && testing::Test::HasFailure()) {
        survivor->close();
    }
}

TDialogScript Press(QDialogButtonBox::StandardButton button) {
    return [button](QWidget& dialog) {
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(buttons && buttons->button(button)) << "the dialog has no such button";
        Click(*buttons->button(button));
    };
}

TDialogScript ChooseFile(const std::string& path) {
    return [path](QWidget& dialog) {
        auto& edit = Control<QLineEdit>(dialog, "fileNameEdit");
        // The dialog forgets the file that it proposed only for a name typed while its edit has the keyboard; without
        // it, the proposed file stays chosen, whatever the edit says.
        dialog.activateWindow();
        edit.setFocus();
        if (!WaitUntil([&edit] { return edit.hasFocus(); })) {
            throw std::runtime_error("the file name edit never has the keyboard");
        }
        edit.setText(QString::fromStdString(path));  // typing would open the list of completions
        QTest::keyClick(&edit, Qt::Key_Return);
    };
}
