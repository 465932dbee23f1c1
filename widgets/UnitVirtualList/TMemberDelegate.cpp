#include "widgets/UnitVirtualList/TMemberDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "widgets/UnitVirtualList/TMemberModel.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

namespace {

constexpr QColor StaticTextColor(0x80, 0x00, 0x00);
constexpr std::string_view GhostedPrefix = "ghosted";
constexpr int ImageSize = 16;
constexpr int MinRowHeight = 20;

std::string TextOf(const QModelIndex& index, TItemText kind) {
    return TMemberModel::MemberAt(index)->Item->GetText(kind, index.column());
}

/// From left to right.
std::vector<std::string> ImageNamesOf(const QModelIndex& index, bool selected) {
    std::vector<std::string> names = {TextOf(index, TItemText::StateImage)};
    if (index.column() == 0) {
        names.push_back(TextOf(index, selected ? TItemText::SelectedImage : TItemText::Image));
    }
    std::erase(names, "");
    return names;
}

}  // namespace

TMemberDelegate::TMemberDelegate(const TVirtualList& list, TXmlDoc& layout, QObject* parent)
    : QStyledItemDelegate(parent), FList(list), FLayout(layout), FImages({ImageSize, ImageSize}) {}

void TMemberDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (FList.GetOption(TListOption::FullRowSelect)) {
        option->state &= ~QStyle::State_HasFocus;
    }
    const std::vector<std::string> names = ImageNamesOf(index, option->state.testFlag(QStyle::State_Selected));
    if (!names.empty()) {
        const QPixmap decoration = Decoration(names, FList.devicePixelRatio());
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = decoration.deviceIndependentSize().toSize();
        option->icon = decoration;
        option->icon.addPixmap(decoration, QIcon::Selected);  // untinted, as its colour may be a verdict
    }
}

QImage TMemberDelegate::ImageNamed(std::string_view name) const {
    TXmlDoc& position = FLayout.Item("ImageCache").ChildNamed(name).Attribute("Idx");
    if (position.Text().empty()) {
        position.SetAsInteger(FImages.AddMasked(ResourceCenter().CreateBitmap(name)));
    }
    return FImages.Image(position.GetAsInteger());
}

QPixmap TMemberDelegate::Decoration(const std::vector<std::string>& names, qreal pixelRatio) const {
    QPixmap strip(QSize(ImageSize * static_cast<int>(names.size()), ImageSize) * pixelRatio);
    strip.setDevicePixelRatio(pixelRatio);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const std::string_view name : names) {
        const bool ghosted = StartsWithText(name, GhostedPrefix);
        painter.setOpacity(ghosted ? 0.5 : 1);
        painter.drawImage(QRect(0, 0, ImageSize, ImageSize),
                          ImageNamed(name.substr(ghosted ? GhostedPrefix.size() : 0)));
        painter.translate(ImageSize, 0);
    }
    return strip;
}

void TMemberDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (FList.GetOption(TListOption::StaticText)) {
        PaintStaticText(*painter, option, index);
    }
}

void TMemberDelegate::PaintStaticText(QPainter& painter, QStyleOptionViewItem cell, const QModelIndex& index) const {
    initStyleOption(&cell, index);
    QRect room = FList.style()->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
    room.setLeft(room.left() + cell.fontMetrics.horizontalAdvance(cell.text + "  "));
    const QString text = ToCellText(TextOf(index, TItemText::Static));

    painter.save();
    painter.setPen(StaticTextColor);
    painter.drawText(room, Qt::AlignVCenter, cell.fontMetrics.elidedText(text, Qt::ElideRight, room.width()));
    painter.restore();
}

QSize TMemberDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index).expandedTo({0, MinRowHeight});
    if (FList.GetOption(TListOption::VariableHeight)) {
        size.setHeight(ParseInteger(TextOf(index.siblingAtColumn(0), TItemText::Height)).value_or(size.height()));
    }
    return size;
}

bool TMemberDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
    const int room = option.rect.intersected(view->viewport()->rect()).width();
    if (event->type() != QEvent::ToolTip || !index.isValid() || sizeHint(option, index).width() <= room) {
        return false;
    }
    // A tool tip would read markup in the text, and load the pictures that it names.
    const QString hint = Qt::convertFromPlainText(index.data().toString(), Qt::WhiteSpaceNormal);
    QToolTip::showText(event->globalPos(), hint, view->viewport(), option.rect);
    return true;
}
