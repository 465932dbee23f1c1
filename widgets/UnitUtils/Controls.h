#pragma once

#include <initializer_list>

#include <QRect>

class QWidget;

// Small things that the main windows do to their controls.

template <class TControl>
TControl* NewControl(QWidget* parent, const char* name, const QRect& place = {}) {
    auto* control = new TControl(parent);
    control->setObjectName(name);
    control->setGeometry(place);
    return control;
}

using TControls = std::initializer_list<QWidget*>;

void SetEnabled(TControls controls, bool enabled);
void SetVisible(TControls controls, bool visible);

void MakeBold(QWidget& control);
