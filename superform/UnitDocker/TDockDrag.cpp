#include "superform/UnitDocker/TDockDrag.h"

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>

#include "superform/UnitDocker/TDockableForm.h"

namespace {

constexpr int OutlineWidth = 4;

struct TTarget {
    QWidget* Taker = nullptr;  ///< a dock site or a tool window
    TDockPlace Place;
};

/// True when the widget lies inside the form, or would once the tool windows around it floated back to their owners.
bool BelongsTo(const QWidget* widget, const TDockableForm& form) {
    for (; widget && widget != &form; widget = widget->parentWidget()) {
        const auto* around = dynamic_cast<const TDockableForm*>(widget);
        if (around && around->HostDockSite() && BelongsTo(&around->Owner(), form)) {
            return true;
        }
    }
    return widget != nullptr;
}

/// The window at the pointer, other than the one being dragged. Tool windows stay on top of the rest.
QWidget* WindowAt(const TDockableForm& dragged, const QPoint& pointer) {
    QWidget* top = dragged.Owner().window();
    while (dynamic_cast<TFrmDocking*>(top)) {
        top = top->parentWidget()->window();
    }
    QWidgetList widgets = top->findChildren<QWidget*>();
    std::reverse(widgets.begin(), widgets.end());  // the newest first
    for (QWidget* widget : widgets) {
        if (widget != &dragged && widget->isWindow() && widget->isVisible() && dynamic_cast<TFrmDocking*>(widget) &&
            widget->geometry().contains(pointer)) {
            return widget;
        }
    }
    return top;
}

TDockPlace PlaceOfferedBy(const QWidget& widget, const TDockableForm& dragged, const QPoint& pointer) {
    if (const auto* form = dynamic_cast<const TDockableForm*>(&widget); form && form->IsDockSite()) {
        return form->FormDockOver(pointer);
    }
    const auto* site = dynamic_cast<const TDockSite*>(&widget);
    return site && site->OnGetSiteInfo(dragged).contains(pointer) ? site->OnDockOver(pointer) : TDockPlace();
}

/// The innermost taker wins.
TTarget FindTarget(QWidget& widget, const TDockableForm& dragged, const QPoint& pointer) {
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->isWindow()) {
            if (const TTarget target = FindTarget(*child, dragged, pointer); target.Taker) {
                return target;
            }
        }
    }
    const TDockPlace place = PlaceOfferedBy(widget, dragged, pointer);
    return place.Side != TDockSide::None && !BelongsTo(&widget, dragged) ? TTarget{&widget, place} : TTarget();
}

TTarget TargetAt(const TDockableForm& dragged, const QPoint& pointer) {
    return FindTarget(*WindowAt(dragged, pointer), dragged, pointer);
}

void Drop(TDockableForm& form, const QPoint& pointer, const QPoint& floatAt) {
    const TTarget target = TargetAt(form, pointer);
    if (auto* site = dynamic_cast<TDockSite*>(target.Taker)) {
        form.ManualDock(*site, target.Place.Side);
    } else if (auto* other = dynamic_cast<TDockableForm*>(target.Taker)) {
        other->CMDockClient(form, pointer);
    } else {
        form.ManualFloat(floatAt);
        form.show();
    }
}

}  // namespace

TDockDrag::TDockDrag(QWidget& grip, std::function<TDockableForm*(const QPoint&)> formAt)
    : QObject(&grip), FFormAt(std::move(formAt)) {
    grip.installEventFilter(this);
}

TDockDrag::~TDockDrag() = default;

bool TDockDrag::eventFilter(QObject* /*grip*/, QEvent* event) {
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (!mouse) {
        return false;
    }
    const QPoint pointer = mouse->globalPosition().toPoint();
    const bool isHeld = mouse->buttons().testFlag(Qt::LeftButton);
    if (mouse->button() == Qt::LeftButton) {
        isHeld ? Press(FFormAt(mouse->pos()), pointer) : Release(pointer);
    } else if (FForm && isHeld) {
        Move(pointer);
    }
    return false;
}

void TDockDrag::Press(TDockableForm* form, const QPoint& pointer) {
    FForm = form;
    FPress = pointer;
    FDragging = false;
    if (form) {
        const QPoint offset = form->mapFromGlobal(pointer);
        FHeldAt = {std::min(offset.x(), form->UndockSize().width() - 1), std::abs(offset.y())};
    }
}

void TDockDrag::Move(const QPoint& pointer) {
    FDragging = FDragging || (pointer - FPress).manhattanLength() >= QApplication::startDragDistance();
    if (!FDragging) {
        return;
    }
    const QRect floating(pointer - FHeldAt, FForm->UndockSize());
    if (FForm->isWindow()) {
        FForm->move(floating.topLeft());
    }
    if (const TTarget target = TargetAt(*FForm, pointer); target.Taker) {
        ShowOutline(target.Place.Preview);
    } else if (!FForm->isWindow()) {
        ShowOutline(floating);
    } else {
        FOutline.reset();
    }
}

void TDockDrag::Release(const QPoint& pointer) {
    FOutline.reset();
    if (TDockableForm* form = std::exchange(FForm, nullptr); form && FDragging) {
        // Docking takes away the native window that is delivering this event.
        const auto drop = [form, pointer, floatAt = pointer - FHeldAt] { Drop(*form, pointer, floatAt); };
        PostCall(*form, drop);
    }
}

void TDockDrag::ShowOutline(const QRect& bounds) {
    if (!FOutline) {
        FOutline = std::make_unique<QWidget>(nullptr, Qt::ToolTip | Qt::WindowTransparentForInput);
        FOutline->setObjectName("DockOutline");
        FOutline->setBackgroundRole(QPalette::Highlight);
        FOutline->setAutoFillBackground(true);
    }
    const QRect all(QPoint(), bounds.size());
    FOutline->setGeometry(bounds);
    FOutline->setMask(QRegion(all) - all.adjusted(OutlineWidth, OutlineWidth, -OutlineWidth, -OutlineWidth));
    FOutline->show();
}
