#include "tests/support/RealPointer.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <QApplication>
#include <QSinglePointEvent>
#include <QWidget>

#include "tests/support/Commands.h"
#include "tests/support/Waiting.h"

namespace {

/// Notes whether the pointer has been reported at a point.
class TArrival final : public QObject {
public:
    explicit TArrival(const QPoint& point) : FPoint(point) { qApp->installEventFilter(this); }

    bool HasCome = false;

private:
    bool eventFilter(QObject* /*receiver*/, QEvent* event) override {
        const auto* pointer = dynamic_cast<const QSinglePointEvent*>(event);
        HasCome = HasCome || (pointer && pointer->globalPosition().toPoint() == FPoint);
        return false;
    }

    QPoint FPoint;
};

/// Notes whether a double click has come.
class TDoubleClick final : public QObject {
public:
    TDoubleClick() { qApp->installEventFilter(this); }

    bool HasCome = false;

private:
    bool eventFilter(QObject* /*receiver*/, QEvent* event) override {
        HasCome = HasCome || event->type() == QEvent::MouseButtonDblClick;
        return false;
    }
};

void Await(const std::function<bool()>& condition, const std::string& what) {
    if (!WaitUntil(condition)) {
        throw std::runtime_error("waited in vain for " + what);
    }
    QApplication::sync();
}

void Play(const TCommand& command, const std::function<bool()>& hasArrived) {
    OutputOf(command);
    Await(hasArrived, testing::PrintToString(command));
}

}  // namespace

void MovePointer(const QPoint& point) {
    const TArrival arrival(point);
    if (QCursor::pos() != point) {
        Play({"xdotool", "mousemove", std::to_string(point.x()), std::to_string(point.y())},
             [&arrival] { return arrival.HasCome; });
    }
}

void PressPointer() {
    Play({"xdotool", "mousedown", "1"}, [] { return QApplication::mouseButtons() == Qt::LeftButton; });
}

void ReleasePointer() {
    Play({"xdotool", "mouseup", "1"}, [] { return QApplication::mouseButtons() == Qt::NoButton; });
}

void DoubleClickPointer() {
    const TDoubleClick doubleClick;
    Play({"xdotool", "click", "--repeat", "2", "--delay", "50", "1"},
         [&doubleClick] { return doubleClick.HasCome && QApplication::mouseButtons() == Qt::NoButton; });
}

void DragPointer(const QPoint& from, const QPoint& to) {
    MovePointer(from);
    PressPointer();
    MovePointer(to);
    ReleasePointer();
}

/// A new window learns its true place a moment after it is exposed, so the display is asked what lies at the point.
QPoint PointOf(QWidget& widget, double x, double y) {
    const auto point = [&] {
        return widget.mapToGlobal(QPointF(x * (widget.width() - 1), y * (widget.height() - 1)).toPoint());
    };
    const auto isThere = [&] {
        QApplication::sync();
        return widget.isVisible() && QApplication::topLevelAt(point()) == widget.window();
    };
    Await(isThere, "a window");
    return point();
}
