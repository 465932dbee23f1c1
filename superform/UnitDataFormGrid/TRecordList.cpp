#include "superform/UnitDataFormGrid/TRecordList.h"

#include <algorithm>
#include <array>

#include <QHeaderView>
#include <QKeyEvent>

#include "core/UnitUtils/Unicode.h"
#include "superform/UserActions.h"
#include "widgets/LightPalette.h"

namespace {

constexpr QColor EvenRowColor(250, 250, 255);
constexpr int MaxColumnWidth = 32'767;

/// A cell may hold a whole picture or document, and shows one line.
constexpr int MaxShownLength = 1'000;

struct TAlignment {
    Qt::AlignmentFlag OnScreen;
    const char* InReports;
};

const TAlignment& AlignmentOf(const TColumn& column) {
    static constexpr std::array<TAlignment, 3> alignments{{
        {Qt::AlignLeft, "alLeftMiddle"},
        {Qt::AlignRight, "alRightMiddle"},
        {Qt::AlignHCenter, "alCenterMiddle"},
    }};
    return alignments.at(static_cast<int>(column.Alignment));
}

/// On some keyboards the keypad's Del key gives the separator.
bool IsDeleteKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Delete || event.keyCombination() == (Qt::KeypadModifier | Qt::Key_Comma);
}

void Raise(const std::function<void()>& event) {
    if (event) {
        RunUserAction(event);
    }
}

}  // namespace

class TRecordList::TModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    std::vector<TColumn> Columns;
    std::vector<TRow> Rows;

    void SetColumns(const std::vector<TColumn>& columns) {
        beginResetModel();
        Columns = columns;
        Rows.clear();
        endResetModel();
    }

    /// Not by a reset, which would undo the widths that the user has given the columns.
    void SetRows(std::vector<TRow> rows) {
        if (!Rows.empty()) {
            beginRemoveRows({}, 0, rowCount({}) - 1);
            Rows.clear();
            endRemoveRows();
        }
        if (!rows.empty()) {
            beginInsertRows({}, 0, static_cast<int>(rows.size()) - 1);
            Rows = std::move(rows);
            endInsertRows();
        }
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(Rows.size());
    }

    int columnCount(const QModelIndex& /*parent*/) const override { return static_cast<int>(Columns.size()); }

    QVariant data(const QModelIndex& cell, int role) const override {
        if (role == Qt::BackgroundRole && cell.row() % 2 == 0) {
            return EvenRowColor;
        }
        return Describe(Rows[cell.row()].Cells[cell.column()], Columns[cell.column()], role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        const bool isColumn = orientation == Qt::Horizontal && section >= 0 && section < columnCount({});
        return isColumn ? Describe(Columns[section].Caption, Columns[section], role) : QVariant();
    }

private:
    static QVariant Describe(const std::string& text, const TColumn& column, int role) {
        if (role == Qt::TextAlignmentRole) {
            return static_cast<int>(AlignmentOf(column).OnScreen | Qt::AlignVCenter);
        }
        return role == Qt::DisplayRole ? ToQString(text).left(MaxShownLength).simplified() : QVariant();
    }
};

TRecordList::TRecordList(QWidget* parent) : QTreeView(parent), FModel(new TModel(this)) {
    setModel(FModel);
    setPalette(LightPalette());
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(0);
}

void TRecordList::SetColumns(const std::vector<TColumn>& columns) {
    FModel->SetColumns(columns);
    for (int n = 0; n < std::ssize(columns); ++n) {
        header()->setSectionResizeMode(n, columns[n].AutoSize ? QHeaderView::Stretch : QHeaderView::Interactive);
        header()->resizeSection(n, std::clamp(columns[n].Width, 0, MaxColumnWidth));
    }
}

void TRecordList::SetRows(std::vector<TRow> rows, TRecordId selected) {
    const auto position = static_cast<int>(std::ranges::find(rows, selected, &TRow::Record) - rows.begin());
    FModel->SetRows(std::move(rows));
    if (const QModelIndex row = FModel->index(position, 0); row.isValid()) {
        selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(row);
    }
}

const std::vector<TRow>& TRecordList::Rows() const {
    return FModel->Rows;
}

TRecordId TRecordList::SelectedRecord() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? TRecordId::None : Rows()[rows.first().row()].Record;
}

std::string TRecordList::GridDocumentText() {
    grab({0, 0, 1, 1});  // a list that has not been on screen has yet to size its columns
    TXmlDoc grid("Grid");
    grid.Attribute("Width").SetAsInteger(width());
    grid.Attribute("Height").SetAsInteger(height());
    TXmlDoc& columns = grid.AddChild("Columns");
    for (const TColumn& each : FModel->Columns) {
        TXmlDoc& column = columns.AddChild("Column");
        column.AddAttribute("Caption", each.Caption);
        column.AddAttribute("Width", std::to_string(columnWidth(columns.ChildCount() - 1)));
        column.AddAttribute("Alignment", AlignmentOf(each).InReports);
    }
    TXmlDoc& rows = grid.AddChild("Rows");
    for (const TRow& each : Rows()) {
        TXmlDoc& row = rows.AddChild("Row");
        for (const std::string& cell : each.Cells) {
            row.AddAttribute("C" + std::to_string(row.AttributeCount() + 1), cell);
        }
    }
    return grid.SaveToString();
}

void TRecordList::keyPressEvent(QKeyEvent* event) {
    if (IsDeleteKey(*event)) {
        Raise(OnDelete);
    } else if (event->key() == Qt::Key_Insert) {
        Raise(OnInsert);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Raise(OnOpen);
    } else {
        QTreeView::keyPressEvent(event);
    }
}

void TRecordList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Raise(OnOpen);
    }
}
