// The elements that only show something: "Label", "Shape" and "OLE".

#include <QMouseEvent>

#include "core/UnitEncode/Encodings.h"
#include "platform/desktop/ole/TOleContainer.h"
#include "superform/TElementTypes.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/elements/StandardElements.h"
#include "superform/elements/TCaptionElement.h"
#include "superform/elements/TShape.h"

namespace {

class TLabelElement : public TCaptionElement {
public:
    explicit TLabelElement(TFormViewer& viewer) : TCaptionElement(viewer, {65, 17}, Qt::AlignLeft | Qt::AlignTop) {
        Control().setWordWrap(true);
    }

    TElementKind Kind() const override { return TElementKind::Graphic; }

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TLabelElement> table{
            {"Transparent", [](auto& self, auto& a) { self.Control().setAutoFillBackground(!a.IsOn); }},
            {"OnClick", [](auto& self, auto&) { self.MakeClickable(); }},
        };
        table.Apply(*this, attribute);
        TCaptionElement::ApplyAttribute(attribute);
    }

protected:
    bool eventFilter(QObject* /*label*/, QEvent* event) override {
        const auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (!mouse || mouse->button() != Qt::LeftButton || !Control().isEnabled()) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease && Control().rect().contains(mouse->position().toPoint())) {
            Clicked();
        }
        return true;
    }

private:
    void MakeClickable() {
        Control().setCursor(Qt::PointingHandCursor);
        Control().installEventFilter(this);
    }
};

class TShapeElement : public TElementOf<TShape> {
public:
    explicit TShapeElement(TFormViewer& viewer) : TElementOf(viewer, {65, 65}) {
        viewer.UseLightPalette();  // it has fixed colours even when its element names none
    }

    TElementKind Kind() const override { return TElementKind::Graphic; }

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TShape> table{
            {"BackColor", [](auto& shape, auto& a) { shape.SetBrush(*a.Color); }},
            {"ForeColor", [](auto& shape, auto& a) { shape.SetPen(*a.Color); }},
        };
        if (attribute.Color) {
            table.Apply(Control(), attribute);
        }
    }
};

class TOleElement : public TElementOf<TOleContainer> {
public:
    explicit TOleElement(TFormViewer& viewer) : TElementOf(viewer, {121, 121}) {}

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TOleContainer> table{
            {"Application", [](auto& container, auto& a) { container.CreateObject(a.Value); }},
            {"Default", [](auto& container, auto& a) { LoadObject(container, a.Value); }},
        };
        table.Apply(Control(), attribute);
    }

private:
    static void LoadObject(TOleContainer& container, std::string_view text) {
        if (const std::optional<std::string> bytes = DecodeText(text, TEncoding::Detect)) {
            container.LoadFromStream(*bytes);
        }
    }
};

}  // namespace

void RegisterGraphics(TElementTypes& types) {
    types.Register<TLabelElement>("Label");
    types.Register<TShapeElement>("Shape");
    types.Register<TOleElement>("OLE");
}
