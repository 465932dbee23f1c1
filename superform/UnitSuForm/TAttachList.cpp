#include "superform/UnitSuForm/TAttachList.h"

#include <QKeyEvent>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Unicode.h"

namespace {

QString TitleOf(const TXmlDoc& attachment) {
    for (const char* attribute : {"Caption", "Name", "MimeType"}) {
        if (const std::string& title = attachment.PeekAttributeText(attribute); !title.empty()) {
            return ToQString(title);
        }
    }
    return {};
}

struct TAttachItem : QListWidgetItem {
    TAttachItem(TXmlDoc& attachment, const QIcon& icon) : QListWidgetItem(icon, TitleOf(attachment)), Node(attachment) {
        setFlags(flags() | Qt::ItemIsEditable);
    }

    bool operator<(const QListWidgetItem& other) const override {
        return AnsiCompareText(ToText(text()), ToText(other.text())) < 0;
    }

    TXmlDoc& Node;
};

TXmlDoc& NodeOf(QListWidgetItem* item) {
    return static_cast<TAttachItem*>(item)->Node;
}

/// Takes a copy, which lasts when the handler deletes the list.
void Raise(std::function<void()> handler) {  // NOLINT(performance-unnecessary-value-param)
    handler();
}

}  // namespace

TAttachList::TAttachList(QWidget* parent)
    : QListWidget(parent), FIcon(ResourceCenter().CreateImageList({"SuperFormAttachAdd"}).Icon(0)) {
    setObjectName("lstAttachs");
    setIconSize({16, 16});
    setSelectionMode(ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSortingEnabled(true);
    SetReadOnly(false);
    connect(this, &QListWidget::itemChanged, this, &TAttachList::Rename);
    FRenameNotice.setSingleShot(true);
    connect(&FRenameNotice, &QTimer::timeout, this, [this] { Raise(OnRenamed); });
}

void TAttachList::Show(TXmlDoc& attachments, const TXmlDoc* selected) {
    clear();
    QListWidgetItem* current = nullptr;
    for (TXmlDoc& attachment : attachments.Children()) {
        auto* item = new TAttachItem(attachment, FIcon);
        addItem(item);
        current = &attachment == selected ? item : current;
    }
    setCurrentItem(current ? current : item(0), QItemSelectionModel::ClearAndSelect);
}

std::vector<TXmlDoc*> TAttachList::Selection() const {
    std::vector<TXmlDoc*> selection;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected()) {
            selection.push_back(&NodeOf(item(row)));
        }
    }
    return selection;
}

void TAttachList::SetReadOnly(bool readOnly) {
    setEditTriggers(readOnly ? NoEditTriggers : SelectedClicked | EditKeyPressed);
}

void TAttachList::keyPressEvent(QKeyEvent* event) {
    switch (state() == EditingState ? 0 : event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Raise(OnSave);
    case Qt::Key_Insert: return Raise(OnAdd);
    case Qt::Key_Delete: return Raise(OnRemove);
    default: return QListWidget::keyPressEvent(event);
    }
}

void TAttachList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);  // calls off the renaming that the first click has begun
    if (event->button() == Qt::LeftButton) {
        Raise(OnSave);
    }
}

void TAttachList::Rename(QListWidgetItem* item) {
    TXmlDoc& attachment = NodeOf(item);
    if (item->text() != TitleOf(attachment)) {
        attachment.SetAttributeText("Caption", ToText(item->text()));
        item->setText(TitleOf(attachment));
        FRenameNotice.start();
    }
}
