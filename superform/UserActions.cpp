#include "superform/UserActions.h"

#include <QToolButton>

#include "core/UnitUtils/Unicode.h"
#include "platform/system/Prompts.h"
#include "widgets/UnitUtils/Forms.h"

void RunUserAction(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        ShowMessageBox(error.what());
    }
}

QToolButton* NewSpeedButton(QWidget& parent, const char* name, std::string_view glyph, std::function<void()> onClick) {
    auto* button = new QToolButton(&parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    SetGlyph(*button, glyph);
    QObject::connect(button, &QToolButton::clicked, button, std::bind_front(RunUserAction, std::move(onClick)));
    return button;
}

void SetHint(QWidget& button, std::string_view hint) {
    button.setToolTip(ToQString(hint));
    button.setAccessibleName(ToQString(hint));
}
