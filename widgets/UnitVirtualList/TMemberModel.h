#pragma once

#include <deque>
#include <memory>

#include <QAbstractItemModel>

#include "widgets/UnitVirtualList/TVirtualListMembership.h"

struct TListColumn {
    QString Caption;
    int Width = 0;
    bool RightAligned = false;
    bool Adjust = false;
};

/// The memberships of one list: it owns them, keeps their tree in order, and presents them to the view.
class TMemberModel final : public QAbstractItemModel {
public:
    explicit TMemberModel(TVirtualList& list) : FList(list) {}

    TVirtualListMembership& Root() { return FRoot; }

    /// In the order of their arrival.
    const std::deque<std::unique_ptr<TVirtualListMembership>>& Members() const { return FMembers; }

    /// The oldest member whose item had that sort key in column 0 when it was added or last updated.
    TVirtualListMembership* FindByKey(const std::string& key) const;

    /// None for the invalid index.
    static TVirtualListMembership* MemberAt(const QModelIndex& index);
    QModelIndex IndexOf(const TVirtualListMembership& member, int column = 0) const;

    TVirtualListMembership& Add(TVirtualListItem& item, TVirtualListMembership& parent);

    /// The new parent must not lie within the member.
    void Move(TVirtualListMembership& member, TVirtualListMembership& parent);

    /// Takes note of the item's new texts.
    void Update(TVirtualListMembership& member);

    /// Frees the member and its descendants.
    void Remove(TVirtualListMembership& member);

    /// Sets the state of the member, and then that of its ancestors by their descendants.
    void SetCheck(TVirtualListMembership& member, Qt::CheckState state);

    const std::vector<TListColumn>& Columns() const { return FColumns; }

    /// Resets the model. The first column becomes the sort column.
    void SetColumns(std::vector<TListColumn> columns);

    void SortBy(int column, Qt::SortOrder order);
    void SortAll();

    /// The user wants a check box toggled.
    std::function<void(TVirtualListMembership&)> OnToggleRequest;

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    const TVirtualListMembership& MemberOrRoot(const QModelIndex& index) const;
    QVariant AlignmentOf(int column) const;
    void Repaint(const TVirtualListMembership& member);
    void Forget(TVirtualListMembership& member);

    bool SortsItself() const;
    void ReadSortKey(TVirtualListMembership& member) const;
    bool Precedes(const TVirtualListMembership* a, const TVirtualListMembership* b) const;
    int RowFor(const TVirtualListMembership& member, const TVirtualListMembership& parent) const;
    bool IsInOrder(const TVirtualListMembership& member) const;
    void SortChildrenOf(const TVirtualListMembers& parents);

    TVirtualList& FList;
    TVirtualListMembership FRoot;
    std::deque<std::unique_ptr<TVirtualListMembership>> FMembers;
    std::multimap<std::string, TVirtualListMembership*> FByKey;
    std::uint64_t FLastSerial = 0;
    std::vector<TListColumn> FColumns;
    int FSortColumn = 0;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
};

/// An item's text as a cell shows it: on one line, whatever characters it holds.
QString ToCellText(std::string_view text);
