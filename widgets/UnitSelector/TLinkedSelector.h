#pragma once

#include <QPointer>

#include "widgets/UnitSelector/TSelector.h"

/// A selector that keeps its value in an edit beside it. Its `OnClick` and `OnChange` are taken for that.
class TLinkedSelector : public TSelector {
public:
    explicit TLinkedSelector(QWidget* parent = nullptr);

    /// A QLineEdit or a QPlainTextEdit; a control of another kind is left alone.
    void SetLinkedControl(QWidget* control) { FLinked = control; }

    void LoadFromLinked();
    void StoreToLinked();

private:
    QPointer<QWidget> FLinked;
};
