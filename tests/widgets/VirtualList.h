#pragma once

#include <gmock/gmock.h>

#include <QAbstractItemModelTester>
#include <QTest>
#include <QTreeView>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "resources/WidgetTestBag.h"
#include "tests/support/Windows.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

/// What the view has, as in "[x]folder(a b) c". A collapsed node has its children in braces.
inline std::string Outline(const TVirtualList& list, const QModelIndex& parent = {}) {
    const QTreeView& tree = list.Tree();
    std::string text;
    for (int row = 0; row < tree.model()->rowCount(parent); ++row) {
        const QModelIndex index = tree.model()->index(row, 0, parent);
        text += row > 0 ? " " : "";
        text += std::array{"", "[-]", "[x]"}.at(index.data(Qt::CheckStateRole).toInt());
        text += index.data().toString().toStdString();
        if (const std::string children = Outline(list, index); !children.empty()) {
            text += tree.isExpanded(index) ? "(" + children + ")" : "{" + children + "}";
        }
    }
    return text;
}

/// A list on screen, whose model is watched by Qt's own checker.
class VirtualList : public testing::Test {
protected:
    VirtualList() {
        List.resize(400, 300);
        ShowAndWait(List);
    }

    TVirtualListItemStd& Add(const std::string& caption, const std::string& folder = {}) {
        return List.Manager().AddNodeItem("", caption, nullptr, folder, "");
    }

    void UseColumns() {
        List.AddColumn("Name", 200);
        List.AddColumn("Value");
        List.ApplyLayout();
    }

    std::string Focused() const { return List.FocusedItem() ? List.FocusedItem()->GetText(TItemText::Column) : ""; }

    QRect CellOf(const QString& caption, int column = 0) const {
        const QAbstractItemModel& model = *Tree.model();
        const QModelIndexList found = model.match(model.index(0, 0), Qt::DisplayRole, caption, 1, Qt::MatchRecursive);
        return Tree.visualRect(found.value(0).siblingAtColumn(column));
    }

    TResourceCenter Resources{WidgetTestBag()};
    TVirtualList List;
    QTreeView& Tree = List.Tree();
    QAbstractItemModelTester Checker{Tree.model(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};
