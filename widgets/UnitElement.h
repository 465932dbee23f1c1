#pragma once

#include <string_view>

#include <QFrame>
#include <QPixmap>

#include "core/UnitXmlDoc/TXmlDoc.h"

enum class TStyleKind { Plain = 0, Transparent = 1, Alpha = 2, Image = 3, Gradient = 4 };

/// The panel that the main windows are built of. Its look comes from a style document (docs/formats.md).
///
/// Styles have fixed light colours, so the panel gives the controls on it a light palette, whatever the desktop's
/// theme.
class TElement : public QFrame {
public:
    explicit TElement(QWidget* parent = nullptr);

    /// Takes a copy of the node's "Background" and "Border".
    void ApplyStyle(const TXmlDoc& style);

    QColor Color() const { return FColor; }
    void SetColor(const QColor& color);

    /// The style's picture, tiled to the panel's size; null when the style names none, or one that is missing.
    QPixmap BuildBackgroundBitmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const std::string& Background(std::string_view attribute) const;
    void UpdateStyleKind();
    QPixmap TileBackground() const;
    const TElement* PictureOwner() const;
    void PaintGradient(QPainter& painter) const;
    void PaintPicture(QPainter& painter, const TElement& owner, int alpha) const;
    void PaintBorder(QPainter& painter) const;

    TXmlDoc FStyle;
    TStyleKind FKind = TStyleKind::Plain;
    QColor FColor;
    mutable QPixmap FBackground;
};

/// Styles each TElement inside the form by the document's child that has the panel's `objectName`.
void ApplyElementStyleDocument(QWidget& form, const TXmlDoc& document);

/// The same from a text resource, such as "MainStyle".
void ApplyElementStyle(QWidget& form, std::string_view resourceName);
