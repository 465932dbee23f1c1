#include "core/UnitMetafile/Text.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QtMath>

#include "core/UnitMetafile/TCanvas.h"

namespace metafile {
namespace {

constexpr qsizetype MaxLineLength = 8192;
constexpr double DefaultHeight = 16;  ///< in pixels of the device

/// Letters are taken as outlines of this one size and scaled, so a font of any size costs the same.
constexpr int OutlineSize = 256;

namespace align {
constexpr std::uint32_t MovesPosition = 0x01;
constexpr std::uint32_t Right = 0x02;
constexpr std::uint32_t Center = 0x06;
constexpr std::uint32_t Bottom = 0x08;
constexpr std::uint32_t Baseline = 0x18;
}  // namespace align

QFont OutlineFont(const TFont& font) {
    QFont outline(font.Family.isEmpty() ? "Sans Serif" : font.Family);
    outline.setPixelSize(OutlineSize);
    outline.setHintingPreference(QFont::PreferNoHinting);
    outline.setBold(font.Weight >= QFont::DemiBold);
    outline.setItalic(font.Italic);
    return outline;
}

/// The share of the line's width that lies before its origin.
double ShareBeforeOrigin(std::uint32_t alignment) {
    switch (alignment & align::Center) {
    case align::Center: return 0.5;
    case align::Right: return 1;
    default: return 0;
    }
}

double BaselineBelowOrigin(std::uint32_t alignment, const QFontMetricsF& metrics) {
    switch (alignment & align::Baseline) {
    case align::Baseline: return 0;
    case align::Bottom: return -metrics.descent();
    default: return metrics.ascent();
    }
}

/// One line, laid out in the units of the outline font from the left end of its baseline.
class TLine {
public:
    TLine(TCanvas& canvas, const TText& text)
        : FCanvas(canvas), FState(canvas.State), FFont(OutlineFont(FState.Font)), FMetrics(FFont), FScale(FontScale()) {
        LayOut(text);
    }

    void Draw(QPointF origin) {
        const QTransform toPixels = Placement(origin);
        if (FState.HasBackground()) {
            const QPainterPath cell = Rectangle({0, -FMetrics.ascent(), FWidth, FMetrics.height()});
            FCanvas.Surface().Fill(toPixels.map(cell), FState.BackColor, QPainter::CompositionMode_SourceOver);
        }
        for (const auto& [x, character] : FCharacters) {
            QPainterPath glyph;
            glyph.setFillRule(Qt::WindingFill);
            glyph.addText(x, 0, FFont, character);
            FCanvas.DrawGlyph(toPixels.map(glyph));
        }
        DrawRule(FState.Font.Underline, FMetrics.underlinePos(), toPixels);
        DrawRule(FState.Font.StrikeOut, -FMetrics.strikeOutPos(), toPixels);
    }

    /// How far the line takes the current position, in the records' units.
    double Advance() const { return FWidth * FScale * (1 - 2 * ShareBeforeOrigin(FState.TextAlign)); }

private:
    /// The records' units for each of the outline font.
    double FontScale() const {
        const double height = FState.Font.Height;
        if (height == 0) {
            return DefaultHeight * FCanvas.DeviceToPixels().m22() / PixelsPerUnit().height() / FMetrics.height();
        }
        return height < 0 ? -height / OutlineSize : height / FMetrics.height();
    }

    QSizeF PixelsPerUnit() const {
        const QTransform map = FCanvas.ToPixels();
        return {std::hypot(map.m11(), map.m12()), std::hypot(map.m21(), map.m22())};
    }

    void LayOut(const TText& text) {
        const QString& all = text.Characters;
        const bool hasAdvances = std::ssize(text.Advances) == all.size();
        for (qsizetype i = 0; i < std::min(all.size(), MaxLineLength); ++i) {
            FCanvas.Surface().CheckTime();
            const QString character = all[i].isLowSurrogate() ? "" : all.mid(i, all[i].isHighSurrogate() ? 2 : 1);
            const bool isVisible = all[i] >= u' ';
            if (isVisible) {
                FCharacters.emplace_back(FWidth, character);
            }
            FWidth += hasAdvances ? text.Advances[i] / FScale : isVisible ? FMetrics.horizontalAdvance(character) : 0;
        }
    }

    /// Letters stand upright whichever way the axes run; only the font's angle and the world's turn them.
    QTransform Placement(QPointF origin) const {
        const QTransform& world = FState.Mapping.World;
        const double angle = qRadiansToDegrees(std::atan2(world.m12(), world.m11())) - FState.Font.Angle;
        const QPointF start = FCanvas.ToPixels().map(origin);
        const QSizeF scale = PixelsPerUnit() * FScale;
        return QTransform::fromTranslate(start.x(), start.y())
            .rotate(FCanvas.IsMirrored() ? -angle : angle)
            .scale(scale.width(), scale.height())
            .translate(-FWidth * ShareBeforeOrigin(FState.TextAlign), BaselineBelowOrigin(FState.TextAlign, FMetrics));
    }

    void DrawRule(bool wanted, double y, const QTransform& toPixels) {
        if (wanted) {
            FCanvas.DrawGlyph(toPixels.map(Rectangle({0, y, FWidth, FMetrics.lineWidth()})));
        }
    }

    TCanvas& FCanvas;
    const TDrawingState& FState;
    QFont FFont;
    QFontMetricsF FMetrics;
    double FScale;
    std::vector<std::pair<double, QString>> FCharacters;
    double FWidth = 0;
};

void DrawLine(TCanvas& canvas, const TText& text) {
    TLine line(canvas, text);
    if ((canvas.State.TextAlign & align::MovesPosition) != 0) {
        line.Draw(canvas.State.Position);
        canvas.State.Position.rx() += line.Advance();
    } else {
        line.Draw(text.Origin);
    }
}

}  // namespace

void DrawText(TCanvas& canvas, const TText& text) {
    if ((text.Options & TText::FillsBox) != 0) {
        canvas.Surface().Fill(canvas.ToPixels().map(Rectangle(text.Box)), canvas.State.BackColor,
                              QPainter::CompositionMode_SourceOver);
    }
    if (text.Characters.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return;
    }
    if ((text.Options & TText::ClipsToBox) == 0) {
        DrawLine(canvas, text);
        return;
    }
    TClip clip = canvas.State.Clip;
    canvas.IntersectClip(text.Box);
    DrawLine(canvas, text);
    canvas.SetClip(std::move(clip));
}

QString WideText(std::string_view bytes) {
    return QStringDecoder(QStringDecoder::Utf16LE).decode(QByteArrayView(bytes));
}

QString UpToNul(const QString& text) {
    return text.left(text.indexOf(QChar::Null));
}

}  // namespace metafile
