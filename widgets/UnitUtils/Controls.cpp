#include "widgets/UnitUtils/Controls.h"

#include <QWidget>

void SetEnabled(TControls controls, bool enabled) {
    for (QWidget* control : controls) {
        control->setEnabled(enabled);
    }
}

void SetVisible(TControls controls, bool visible) {
    for (QWidget* control : controls) {
        control->setVisible(visible);
    }
}

void MakeBold(QWidget& control) {
    QFont font = control.font();
    font.setBold(true);
    control.setFont(font);
}
