#pragma once

#include <QLabel>

#include "superform/TFormElement.h"

/// An opaque surface with a plain text on it, which is its value.
class TCaptionElement : public TElementOf<QLabel> {
public:
    std::string GetValue() override { return FCaption; }
    void SetValue(const std::string& value) override { SetCaption(value); }
    void ApplyAttribute(const TAttribute& attribute) override;

protected:
    TCaptionElement(TFormViewer& viewer, QSize size, Qt::Alignment alignment);

private:
    void SetCaption(std::string caption);

    std::string FCaption;
};
