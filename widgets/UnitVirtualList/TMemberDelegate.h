#pragma once

#include <QStyledItemDelegate>

#include "core/UnitResourceCenter/TImageList.h"

class TVirtualList;
class TXmlDoc;

/// Draws the cells of a list: their pictures, their static text, and the hint for a text that is cut short.
class TMemberDelegate final : public QStyledItemDelegate {
public:
    /// The document receives, under "ImageCache", the position of each picture that has been loaded.
    TMemberDelegate(const TVirtualList& list, TXmlDoc& layout, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QImage ImageNamed(std::string_view name) const;
    QPixmap Decoration(const std::vector<std::string>& names, qreal pixelRatio) const;
    void PaintStaticText(QPainter& painter, QStyleOptionViewItem cell, const QModelIndex& index) const;

    const TVirtualList& FList;
    TXmlDoc& FLayout;
    mutable TImageList FImages;
};
