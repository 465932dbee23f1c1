#pragma once

#include <optional>

#include <QTimer>
#include <QTreeView>

class TMemberModel;
class TVirtualList;
class TXmlDoc;
struct TVirtualListMembership;

/// The tree inside a TVirtualList. It turns what the user does into the list's events.
class TMemberView final : public QTreeView {
public:
    TMemberView(TVirtualList& list, TMemberModel& model, TXmlDoc& layout);

    void ApplyOptions();
    void ApplyColumns();

    /// Between these the view neither paints nor tracks expanded nodes, each of which would slow down every change.
    void Freeze();
    void Thaw();

    TVirtualListMembership* Focused() const;

    /// Makes the member the only selected and focused one; none leaves nothing selected.
    void Focus(TVirtualListMembership* member);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ConnectModel();
    void ShowExpansion(const QModelIndex& index);
    void StoreExpansion(const QModelIndex& index, bool expanded);
    void ToggleCheck(TVirtualListMembership& member);
    void FocusUnlessSelected(TVirtualListMembership& member);
    TVirtualListMembership* MemberHitAt(QPoint position) const;
    TVirtualListMembership* DropTarget(const QDropEvent& event) const;

    void Fire(const auto& event, const auto&... arguments) {
        if (event) {
            event(FList, arguments...);
        }
    }

    struct TFrozenState {
        int ScrollPosition = 0;
        std::optional<TVirtualListMembership*> Focus;  ///< set when the focus has moved meanwhile
    };

    TVirtualList& FList;
    TMemberModel& FModel;
    QTimer FChangeDelay;
    std::optional<TFrozenState> FFrozen;
};
