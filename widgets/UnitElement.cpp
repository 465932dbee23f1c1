#include "widgets/UnitElement.h"

#include <QPainter>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "widgets/LightPalette.h"
#include "widgets/UnitUtils/Colors.h"

namespace {

constexpr int Opaque = 255;

TStyleKind KindNamed(std::string_view name) {
    constexpr std::pair<std::string_view, TStyleKind> Kinds[] = {{"Transparent", TStyleKind::Transparent},
                                                                 {"Alpha", TStyleKind::Alpha},
                                                                 {"Image", TStyleKind::Image},
                                                                 {"Gradient", TStyleKind::Gradient}};
    for (const auto& [kindName, kind] : Kinds) {
        if (name == kindName) {
            return kind;
        }
    }
    return TStyleKind::Plain;
}

}  // namespace

TElement::TElement(QWidget* parent) : QFrame(parent) {
    setPalette(LightPalette());
    FColor = palette().window().color();
}

void TElement::ApplyStyle(const TXmlDoc& style) {
    FStyle.Item("Background").CopyFrom(style.Peek("Background"));
    FStyle.Item("Border").CopyFrom(style.Peek("Border"));
    FColor = ParseColor(Background("Color")).value_or(FColor);
    FBackground = {};
    UpdateStyleKind();
}

void TElement::SetColor(const QColor& color) {
    FColor = color;
    update();
}

const std::string& TElement::Background(std::string_view attribute) const {
    return FStyle.Peek("Background").PeekAttributeText(attribute);
}

void TElement::UpdateStyleKind() {
    FKind = KindNamed(Background("Style"));
    update();
}

QPixmap TElement::BuildBackgroundBitmap() const {
    if (FBackground.size() != size() * devicePixelRatio()) {
        FBackground = TileBackground();
    }
    return FBackground;
}

QPixmap TElement::TileBackground() const {
    const std::string& name = Background("Resource");
    QImage tile = name.empty() ? QImage() : ResourceCenter().CreateBitmap(name);
    if (tile.isNull() || size().isEmpty()) {
        return {};
    }
    // Tiles are laid in the screen's own pixels, which leaves no seams at any scale.
    const QSize tileSize = (tile.deviceIndependentSize() * devicePixelRatio()).toSize().expandedTo({1, 1});
    tile = tile.scaled(tileSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    tile.setDevicePixelRatio(1);

    QPixmap picture(size() * devicePixelRatio());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setBrushOrigin(Background("Anchors") == "RB" ? QPoint(picture.width(), picture.height()) : QPoint());
    painter.fillRect(picture.rect(), QBrush(tile));
    painter.end();
    picture.setDevicePixelRatio(devicePixelRatio());
    return picture;
}

/// The panel whose picture is blended into this one: itself, or else the picture panel that it lies on.
const TElement* TElement::PictureOwner() const {
    const TElement* owner = this;
    if (BuildBackgroundBitmap().isNull()) {
        do {
            owner = dynamic_cast<const TElement*>(owner->parentWidget());
        } while (owner && owner->FKind != TStyleKind::Image && owner->FKind != TStyleKind::Plain);
    }
    return owner && owner->FKind != TStyleKind::Plain && !owner->BuildBackgroundBitmap().isNull() ? owner : nullptr;
}

void TElement::paintEvent(QPaintEvent*) {
    if (FKind == TStyleKind::Transparent) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), FColor);
    const TElement* owner = FKind == TStyleKind::Plain ? nullptr : PictureOwner();
    const int alpha = ParseInteger(Background("Alpha")).value_or(0);

    if (FKind == TStyleKind::Gradient && (alpha <= 0 || owner)) {
        PaintGradient(painter);
    }
    if (FKind == TStyleKind::Image) {
        PaintPicture(painter, *this, Opaque);
    } else if (owner && alpha > 0) {
        PaintPicture(painter, *owner, alpha);
    }
    if (FKind != TStyleKind::Alpha || owner) {
        PaintBorder(painter);
    }
}

void TElement::PaintGradient(QPainter& painter) const {
    const bool vertical = ParseInteger(Background("Direction")) == 1;
    GradientFillRect(painter, rect(), ParseColor(Background("StartColor")).value_or(FColor),
                     ParseColor(Background("EndColor")).value_or(FColor),
                     vertical ? TGradientMode::Vertical : TGradientMode::Horizontal);
}

void TElement::PaintPicture(QPainter& painter, const TElement& owner, int alpha) const {
    painter.setOpacity(static_cast<double>(alpha) / Opaque);
    painter.drawPixmap(-mapTo(&owner, QPoint()), owner.BuildBackgroundBitmap());
    painter.setOpacity(1);
}

void TElement::PaintBorder(QPainter& painter) const {
    const TXmlDoc& border = FStyle.Peek("Border");
    const int line = std::clamp(border.PeekAttribute("Width").GetAsInteger(), 0, std::min(width(), height()));
    const QColor color = ParseColor(border.PeekAttributeText("Color")).value_or(Qt::black);
    for (const QRect& side : {QRect(0, 0, width(), line), QRect(0, height() - line, width(), line),
                              QRect(0, 0, line, height()), QRect(width() - line, 0, line, height())}) {
        painter.fillRect(side, color);
    }
}

void ApplyElementStyleDocument(QWidget& form, const TXmlDoc& document) {
    for (QFrame* frame : form.findChildren<QFrame*>()) {
        auto* element = dynamic_cast<TElement*>(frame);
        const TXmlDoc* style = document.TryFindChild(ToText(frame->objectName()));
        if (element && style) {
            element->ApplyStyle(*style);
        }
    }
}

void ApplyElementStyle(QWidget& form, std::string_view resourceName) {
    TXmlDoc document;
    document.TryLoadFromString(ResourceCenter().GetText(resourceName));  // of a damaged text, what was read counts
    ApplyElementStyleDocument(form, document);
}
