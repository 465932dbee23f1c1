#include "superform/UnitSuForm/TSuperFormWindow.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "superform/UnitSuForm/TSuperForm.h"
#include "widgets/UnitUtils/Forms.h"

TSuperFormWindow::TSuperFormWindow(QWidget* owner) : QDialog(owner), FForm(new TSuperForm) {
    setObjectName("SuperFormWindow");
    ChangeWindowExStyle(*this, TWindowExStyle::AppWindow, true);
    FForm->setObjectName("SuperForm");
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins({});
    box->addWidget(FForm);
}

void TSuperFormWindow::keyPressEvent(QKeyEvent* event) {
    if (ClosesOnEscape && event->matches(QKeySequence::Cancel)) {
        reject();
    } else {
        event->ignore();
    }
}
