#pragma once

#include <optional>

#include <QImage>
#include <QWidget>

class TThumbList;
class TXmlDoc;

/// One cell of a thumbnail list, 100 by 100: its thumbnail in the middle, a raised frame while it is selected, and its
/// entry's "Hint" as tool tip. A press and release over it is a click, which the list handles.
class TThumbItem : public QWidget {
public:
    static constexpr int CellSize = 100;
    static constexpr int MaxThumbSize = 94;

    /// The entry is a child of the list's bag, which outlives the item. The tag is 0 for a folder's pictures.
    TThumbItem(TThumbList& list, QWidget* parent, TXmlDoc& entry, int tag = 0);

    TXmlDoc& Entry() const { return FEntry; }
    int Tag() const { return FTag; }

    const std::optional<QImage>& Bitmap() const { return FBitmap; }
    void SetBitmap(std::optional<QImage> bitmap);

    bool IsSelected() const { return FSelected; }
    void SetSelected(bool selected);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TThumbList& FList;
    TXmlDoc& FEntry;
    int FTag;
    std::optional<QImage> FBitmap;
    bool FSelected = false;
    bool FEndsDoubleClick = false;
};
