#include "superform/UnitFormViewer/TAnchors.h"

#include <QEvent>
#include <QWidget>

#include "superform/UnitFormViewer/TConfiguration.h"

namespace {

constexpr std::pair<char, Qt::Edge> EdgeLetters[] = {
    {'L', Qt::LeftEdge}, {'T', Qt::TopEdge}, {'R', Qt::RightEdge}, {'B', Qt::BottomEdge}};

/// A control's extent along one axis.
struct TSpan {
    int Start;
    int Length;
};

TSpan Follow(TSpan span, int oldRoom, int newRoom, bool holdsStart, bool holdsEnd) {
    if (holdsEnd) {
        (holdsStart ? span.Length : span.Start) += newRoom - oldRoom;
    } else if (!holdsStart && oldRoom > 0) {
        const std::int64_t middle = span.Start + span.Length / 2;
        span.Start = ClampPixels(middle * newRoom / oldRoom) - span.Length / 2;
    }
    return {ClampPixels(span.Start), std::max(span.Length, 0)};
}

QRect Follow(const QRect& base, QSize from, QSize to, Qt::Edges edges) {
    const TSpan x = Follow({base.x(), base.width()}, from.width(), to.width(), edges.testFlag(Qt::LeftEdge),
                           edges.testFlag(Qt::RightEdge));
    const TSpan y = Follow({base.y(), base.height()}, from.height(), to.height(), edges.testFlag(Qt::TopEdge),
                           edges.testFlag(Qt::BottomEdge));
    return {x.Start, y.Start, x.Length, y.Length};
}

}  // namespace

void TAnchors::Add(QWidget& control, std::string_view edges) {
    TAnchored& anchored = FControls[&control];
    for (const auto& [letter, edge] : EdgeLetters) {
        anchored.Edges.setFlag(edge, edges.find(letter) != std::string_view::npos);
    }
    Rebase(control);
}

void TAnchors::Rebase(QWidget& control) {
    if (const auto found = FControls.find(&control); found != FControls.end()) {
        TAnchored& anchored = found->second;
        anchored.Base = anchored.Aligned = control.geometry();
        anchored.Room = anchored.AlignedRoom = control.parentWidget()->size();
        control.parentWidget()->installEventFilter(this);
    }
}

void TAnchors::Align(QWidget& control) {
    const auto found = FControls.find(&control);
    if (found == FControls.end()) {
        return;
    }
    TAnchored& anchored = found->second;
    if (control.geometry() != anchored.Aligned) {
        anchored.Base = control.geometry();
        anchored.Room = anchored.AlignedRoom;
    }
    anchored.AlignedRoom = control.parentWidget()->size();
    anchored.Aligned = Follow(anchored.Base, anchored.Room, anchored.AlignedRoom, anchored.Edges);
    control.setGeometry(anchored.Aligned);
}

bool TAnchors::eventFilter(QObject* container, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        for (QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            Align(*control);
        }
    }
    return false;
}
