#include "superform/UnitDocker/TSplitDockSite.h"

#include <tuple>
#include <utility>

#include <QBoxLayout>
#include <QSplitter>

#include "superform/UnitDocker/TDockableForm.h"

namespace {

QSplitter* NewSplitter(Qt::Orientation orientation) {
    auto* splitter = new QSplitter(orientation);
    splitter->setChildrenCollapsible(false);
    return splitter;
}

QSplitter* NewRoot(QWidget& site) {
    QSplitter* splitter = NewSplitter(Qt::Horizontal);
    site.layout()->addWidget(splitter);
    splitter->show();
    return splitter;
}

Qt::Orientation OrientationOf(TDockSide side) {
    return side == TDockSide::Left || side == TDockSide::Right ? Qt::Horizontal : Qt::Vertical;
}

/// Where a widget goes in a splitter of the right orientation, at that side of the one at the index.
int IndexAt(TDockSide side, int index) {
    return side == TDockSide::Left || side == TDockSide::Top ? index : index + 1;
}

/// Drops the inner splitters that are empty, hides those that show nothing, and gives the rest equal room. Answers
/// whether anything in this one is shown.
bool Balance(QSplitter& splitter) {
    bool showsAny = false;
    for (int n = splitter.count() - 1; n >= 0; --n) {
        auto* inner = qobject_cast<QSplitter*>(splitter.widget(n));
        if (inner) {
            inner->setVisible(Balance(*inner));
        }
        showsAny = showsAny || !splitter.widget(n)->isHidden();
        if (inner && inner->count() == 0) {
            delete inner;
        }
    }
    constexpr int Share = 10'000;  // above any minimum size, so that only the ratio counts
    splitter.setSizes(QList<int>(splitter.count(), Share));
    return showsAny;
}

}  // namespace

TSplitDockSite::TSplitDockSite(QWidget* parent, TDockSide usualSide) : TDockSite(parent), FUsualSide(usualSide) {
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins({});
    FRoot = NewRoot(*this);
}

void TSplitDockSite::ResetBounds() {
    Balance(*FRoot);
}

void TSplitDockSite::Insert(TDockableForm& client, TDockSide side, TDockableForm* beside) {
    side = side == TDockSide::None || side == TDockSide::Client ? FUsualSide : side;
    client.setParent(this);  // a splitter takes no window
    auto* around =
        beside && beside->HostDockSite() == this ? qobject_cast<QSplitter*>(beside->parentWidget()) : nullptr;
    around ? InsertBeside(client, side, around, *beside) : InsertAtEdge(client, side);
    client.show();
}

void TSplitDockSite::InsertAtEdge(TDockableForm& client, TDockSide side) {
    if (FRoot->count() > 1 && FRoot->orientation() != OrientationOf(side)) {
        QSplitter* inner = std::exchange(FRoot, NewRoot(*this));
        FRoot->addWidget(inner);
    }
    FRoot->setOrientation(OrientationOf(side));
    FRoot->insertWidget(side == TDockSide::Left || side == TDockSide::Top ? 0 : FRoot->count(), &client);
}

/// The window takes half of the other's room: when that shares its splitter, a new one in its place holds the two.
void TSplitDockSite::InsertBeside(TDockableForm& client, TDockSide side, QSplitter* around, QWidget& beside) {
    int index = around->indexOf(&beside);
    if (around->count() > 1) {
        const bool isShown = !beside.isHidden();
        QSplitter* inner = NewSplitter(OrientationOf(side));
        around->insertWidget(index, inner);
        inner->addWidget(&beside);
        beside.setVisible(isShown);
        std::tie(around, index) = std::pair(inner, 0);
    }
    around->setOrientation(OrientationOf(side));
    around->insertWidget(IndexAt(side, index), &client);
}
