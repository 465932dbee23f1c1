// What the view reads of a TMemberModel.

#include "core/UnitUtils/Unicode.h"
#include "widgets/UnitVirtualList/TMemberModel.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

QString ToCellText(std::string_view text) {
    QString line = ToQString(text);
    for (QChar& c : line) {
        if (c.isSpace() || c.category() == QChar::Other_Control) {
            c = ' ';
        }
    }
    return line;
}

TVirtualListMembership* TMemberModel::MemberAt(const QModelIndex& index) {
    return static_cast<TVirtualListMembership*>(index.internalPointer());
}

const TVirtualListMembership& TMemberModel::MemberOrRoot(const QModelIndex& index) const {
    return index.isValid() ? *MemberAt(index) : FRoot;
}

QModelIndex TMemberModel::IndexOf(const TVirtualListMembership& member, int column) const {
    return &member == &FRoot ? QModelIndex() : createIndex(member.Row(), column, &member);
}

QModelIndex TMemberModel::index(int row, int column, const QModelIndex& parent) const {
    if (!hasIndex(row, column, parent)) {
        return {};
    }
    const TVirtualListMembership* member = MemberOrRoot(parent).Children[row];
    member->LastKnownRow = row;
    return createIndex(row, column, member);
}

QModelIndex TMemberModel::parent(const QModelIndex& child) const {
    return child.isValid() ? IndexOf(*MemberAt(child)->Parent) : QModelIndex();
}

int TMemberModel::rowCount(const QModelIndex& parent) const {
    return parent.column() > 0 ? 0 : static_cast<int>(MemberOrRoot(parent).Children.size());
}

int TMemberModel::columnCount(const QModelIndex&) const {
    return std::max(1, static_cast<int>(FColumns.size()));
}

Qt::ItemFlags TMemberModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return {};
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled;
}

QVariant TMemberModel::data(const QModelIndex& index, int role) const {
    const TVirtualListMembership* member = MemberAt(index);
    if (!member) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: return ToCellText(member->Item->GetText(TItemText::Column, index.column()));
    case Qt::TextAlignmentRole: return AlignmentOf(index.column());
    case Qt::CheckStateRole:
        return index.column() == 0 && FList.GetOption(TListOption::CheckBoxes) ? QVariant(member->Check) : QVariant();
    default: return {};
    }
}

QVariant TMemberModel::headerData(int section, Qt::Orientation, int role) const {
    if (role == Qt::DisplayRole && section >= 0 && section < std::ssize(FColumns)) {
        return FColumns[section].Caption;
    }
    return role == Qt::TextAlignmentRole ? AlignmentOf(section) : QVariant();
}

QVariant TMemberModel::AlignmentOf(int column) const {
    const bool right = column >= 0 && column < std::ssize(FColumns) && FColumns[column].RightAligned;
    return ((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter).toInt();
}

bool TMemberModel::setData(const QModelIndex& index, const QVariant&, int role) {
    if (role != Qt::CheckStateRole || !index.isValid()) {
        return false;
    }
    OnToggleRequest(*MemberAt(index));
    return true;
}
