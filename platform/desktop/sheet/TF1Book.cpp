#include "platform/desktop/sheet/TF1Book.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "core/UnitUtils/Unicode.h"
#include "platform/desktop/sheet/TSheetModel.h"

namespace {

constexpr int ColumnWidth = 88;

/// Tells of a change while it is being typed, since a form may be saved before the cell is left.
class TCellDelegate final : public QStyledItemDelegate {
public:
    TCellDelegate(QObject* parent, std::function<void()> onEdited)
        : QStyledItemDelegate(parent), FOnEdited(std::move(onEdited)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setMaxLength(std::numeric_limits<int>::max());
        connect(editor, &QLineEdit::textEdited, this, FOnEdited);
        return editor;
    }

    /// Leaves the caret alone when the cell has only caught up with its editor.
    void setEditorData(QWidget* editor, const QModelIndex& cell) const override {
        if (editor->property("text") != cell.data(Qt::EditRole)) {
            QStyledItemDelegate::setEditorData(editor, cell);
        }
    }

private:
    std::function<void()> FOnEdited;
};

}  // namespace

TF1Book::TF1Book(QWidget* parent) : QTableView(parent), FCells(new TSheetModel(this)), FNotice(new QLabel(this)) {
    setModel(FCells);
    setItemDelegate(new TCellDelegate(this, [this] { Modified(); }));
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    FNotice->setObjectName("lblClosed");
    FNotice->setTextFormat(Qt::PlainText);
    FNotice->setAlignment(Qt::AlignCenter);
    FNotice->setWordWrap(true);
    FNotice->setMargin(8);
    FNotice->setAutoFillBackground(true);
    auto* cover = new QVBoxLayout(this);
    cover->setContentsMargins({});
    cover->addWidget(FNotice);
    Read({});
}

void TF1Book::Read(std::string_view file) {
    SetClosed(!FCells->Read(file));
}

std::optional<std::string> TF1Book::Write() {
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
    }
    return FClosed ? std::nullopt : std::optional(FCells->Write());
}

void TF1Book::Close() {
    FCells->Read({});
    SetClosed(true);
}

void TF1Book::SetClosedNotice(std::string_view text) {
    FNotice->setText(ToQString(text));
}

void TF1Book::SetClosed(bool closed) {
    FClosed = closed;
    setEditTriggers(closed ? NoEditTriggers : DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setHorizontalScrollBarPolicy(closed ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(horizontalScrollBarPolicy());
    FNotice->setVisible(closed);
    FNotice->raise();
}

void TF1Book::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        ClearCurrentCell();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        setCurrentIndex(moveCursor(MoveDown, Qt::NoModifier));  // and is kept from a dialog's default button
    } else {
        QTableView::keyPressEvent(event);
    }
}

void TF1Book::ClearCurrentCell() {
    if (currentIndex().isValid() && FCells->setData(currentIndex(), QString(), Qt::EditRole)) {
        Modified();
    }
}

void TF1Book::Modified() const {
    if (OnModified) {
        OnModified();
    }
}
