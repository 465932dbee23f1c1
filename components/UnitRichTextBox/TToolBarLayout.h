#pragma once

#include <QLayout>
#include <QList>

/// Lays out a tool bar's controls from left to right, and carries on in a further row where the bar is too narrow
/// for the next group of controls, so that each control keeps its size and none lies on another. A group goes on in
/// a further row as a whole, unless it is wider than a row by itself: then it is broken between its controls. A
/// control wider than a row is narrowed to the row, as far as its minimum width allows. Hidden controls take no room,
/// and one gap stands between two groups that show. The bar is as high as its rows, for the width it is given.
class TToolBarLayout : public QLayout {
public:
    explicit TToolBarLayout(QWidget* parent);
    ~TToolBarLayout() override;

    /// A fixed gap of the given width between two groups of controls.
    void AddGap(int width);

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(FItems.size()); }
    QLayoutItem* itemAt(int index) const override { return FItems.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    /// The controls between two gaps of which one at least shows, and the gap that stands before them.
    struct TGroup {
        qsizetype First;
        qsizetype End;
        int Gap;
    };
    QList<TGroup> Groups() const;

    /// Places the items in the rectangle, or only measures when `place` is false; gives the height used.
    int Arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> FItems;
};
