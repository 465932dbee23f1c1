#include "superform/UnitDocker/TSplitDockSite.h"

#include <QBoxLayout>
#include <QSplitter>

#include "superform/UnitDocker/TDockableForm.h"

namespace {

QSplitter* NewSplitter(QWidget& site) {
    auto* splitter = new QSplitter(&site);
    splitter->setChildrenCollapsible(false);
    site.layout()->addWidget(splitter);
    splitter->show();
    return splitter;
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
    FRoot = NewSplitter(*this);
}

void TSplitDockSite::ResetBounds() {
    Balance(*FRoot);
}

void TSplitDockSite::Insert(TDockableForm& client, TDockSide side) {
    using enum TDockSide;
    side = side == None || side == Client ? FUsualSide : side;
    const Qt::Orientation orientation = side == Left || side == Right ? Qt::Horizontal : Qt::Vertical;
    if (FRoot->count() > 1 && FRoot->orientation() != orientation) {
        QSplitter* inner = std::exchange(FRoot, NewSplitter(*this));
        FRoot->addWidget(inner);
    }
    FRoot->setOrientation(orientation);
    client.setParent(this);  // a splitter takes no window
    FRoot->insertWidget(side == Left || side == Top ? 0 : FRoot->count(), &client);
    client.show();
}
