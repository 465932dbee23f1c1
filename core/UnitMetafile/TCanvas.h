#pragma once

#include <vector>

#include "core/UnitMetafile/Objects.h"
#include "core/UnitMetafile/Shapes.h"
#include "core/UnitMetafile/TMapping.h"
#include "core/UnitMetafile/TSurface.h"

namespace metafile {

/// The settings that records change, save and restore. The modes keep the numbers that both formats give them.
struct TDrawingState {
    TMapping Mapping;
    QPen Pen{Qt::black, 0};
    QBrush Brush{Qt::white};
    TFont Font;
    QColor TextColor = Qt::black;
    QColor BackColor = Qt::white;
    std::uint32_t BackMode = 2;  ///< 1 leaves what is behind text and hatches
    std::uint32_t FillMode = 1;  ///< 2 fills by winding
    std::uint32_t MixMode = 13;  ///< how pen and brush meet what is there; 13 covers it
    std::uint32_t TextAlign = 0;
    bool Clockwise = false;
    QPointF Position;
    TClip Clip;

    bool HasBackground() const { return BackMode != 1; }
};

enum class TPaint { Outline, Inside, Both };
enum class TClipMode { Intersect = 1, Unite = 2, Toggle = 3, Exclude = 4, Replace = 5 };

/// What the records of both formats draw on. Coordinates are the records' own, unless they are called pixels.
class TCanvas {
public:
    TCanvas(QImage& bitmap, const TFrame& frame);

    TDrawingState State;

    TSurface& Surface() { return FSurface; }
    const TFrame& Frame() const { return FFrame; }
    QTransform ToPixels() const { return State.Mapping.World * Page() * DeviceToPixels(); }
    QTransform DeviceToPixels() const { return Stretching(FFrame.Area, FSurface.Area()); }

    /// True when the mapping turns one axis round. Text and arcs keep their sense all the same.
    bool IsMirrored() const { return Page().determinant() < 0; }

    void Select(const TObject& object);
    void Save();

    /// Goes back by so many saved states when the level is negative, else to the one of that number.
    void Restore(int level);

    void Draw(const QPainterPath& shape, TPaint paint = TPaint::Both);
    void DrawArc(const TArc& arc, TArcKind kind);
    void DrawGlyph(const QPainterPath& pixels);
    void SetPixel(QPointF point, const QColor& color);
    void MoveTo(QPointF point);

    /// Draws on from the current position, which moves to the last point.
    void LineTo(QPolygonF points, TLineKind kind = TLineKind::Straight);

    // Between these two, shapes are not drawn but collected into a path.
    void BeginPath();
    void EndPath() { FCollecting = false; }
    void CloseFigure();

    /// The collected path, in pixels, which is then forgotten.
    QPainterPath TakePath();
    void DrawPath(TPaint paint) { Paint(TakePath(), paint); }

    void IntersectClip(const QRectF& rect);
    void ExcludeClip(const QRectF& rect) { Clip(ToPixels().map(Rectangle(rect)), TClipMode::Exclude); }
    void Clip(const QPainterPath& pixels, TClipMode mode);
    void SetClip(TClip clip);

private:
    QTransform Page() const { return State.Mapping.Page(FFrame.PixelsPerMillimeter); }
    void Collect(const QPainterPath& pixels, bool continuesFigure);
    void Paint(QPainterPath pixels, TPaint paint);
    QPen PenInPixels() const;

    TSurface FSurface;
    TFrame FFrame;
    std::vector<TDrawingState> FSaved;
    QPainterPath FPath;
    bool FCollecting = false;
    bool FFigureIsOpen = false;
};

}  // namespace metafile
