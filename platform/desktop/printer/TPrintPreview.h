#pragma once

#include <memory>
#include <vector>

#include <QFont>
#include <QPainter>
#include <QPicture>
#include <QSizeF>
#include <QTransform>

/// A document recorded page by page, to be printed when it ends. A page is a picture in points (1/72 inch) from the
/// top-left corner of the paper, so that it prints alike on any resolution.
class TPrintPreview {
public:
    TPrintPreview();
    ~TPrintPreview();

    bool IsOpen() const { return FPainter != nullptr; }
    int PageCount() const { return static_cast<int>(FPages.size()); }

    /// Starts a document, and its first page, on paper of this size in points. The canvas of every page maps its
    /// callers' coordinates to points through the transform. A document still open is dropped.
    void Begin(QSizeF paper, const QTransform& canvas = {});

    /// Ends the current page and starts the next. Nothing while no document is open.
    void NewPage();

    /// Ends the document and hands over its pages; none while no document is open.
    std::vector<QPicture> End();

    /// The current page, in the coordinates that the transform maps to points; none while no document is open.
    QPainter* Canvas() { return FPainter.get(); }

    /// The font that the canvas of each page starts with, sized in the canvas's coordinates. It holds from the next
    /// page on.
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& font) { FFont = font; }

private:
    void StartPage();
    void FinishPage();

    QSizeF FPaper;
    QTransform FCanvas;
    QFont FFont;
    std::vector<QPicture> FPages;
    std::unique_ptr<QPainter> FPainter;
};
