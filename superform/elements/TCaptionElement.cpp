#include "superform/elements/TCaptionElement.h"

#include "core/UnitUtils/Unicode.h"
#include "superform/UnitFormViewer/TFormViewer.h"

TCaptionElement::TCaptionElement(TFormViewer& viewer, QSize size, Qt::Alignment alignment) : TElementOf(viewer, size) {
    Control().setTextFormat(Qt::PlainText);
    Control().setAlignment(alignment);
    Control().setAutoFillBackground(true);
}

void TCaptionElement::ApplyAttribute(const TAttribute& attribute) {
    static const TAttributeTable<TCaptionElement> table{
        {"Caption", [](auto& self, auto& a) { self.SetCaption(a.Value); }},
        {"BackColor", [](auto& self, auto& a) { SetBackColor(self.Control(), a.Color); }},
        {"ForeColor", ApplyForeColor},
    };
    table.Apply(*this, attribute);
    ApplyFont(Control(), attribute);
}

void TCaptionElement::SetCaption(std::string caption) {
    FCaption = std::move(caption);
    Control().setText(ToQString(FCaption).replace("\r\n", "\n"));
}
