#include "widgets/UnitUtils/Forms.h"

#include <chrono>
#include <thread>

#include <QAbstractButton>
#include <QCursor>
#include <QScreen>
#include <QWidget>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "platform/system/Random.h"
#include "platform/system/ScreenSaver.h"

namespace {

Qt::WindowFlags WithType(Qt::WindowFlags flags, Qt::WindowType type) {
    return (flags & ~Qt::WindowType_Mask) | type;
}

/// The task bar shows plain windows. It leaves out tools, and dialogs that have an owner.
Qt::WindowFlags FlagsWith(const QWidget& window, TWindowExStyle style, bool set) {
    Qt::WindowFlags flags = window.windowFlags();
    const Qt::WindowType ordinary = window.parentWidget() ? Qt::Dialog : Qt::Window;
    if (style == TWindowExStyle::Topmost) {
        return flags.setFlag(Qt::WindowStaysOnTopHint, set);
    }
    const Qt::WindowType type = style == TWindowExStyle::ToolWindow ? Qt::Tool : Qt::Window;
    if (set) {
        return WithType(flags, type);
    }
    return window.windowType() == type ? WithType(flags, ordinary) : flags;
}

}  // namespace

void ChangeWindowExStyle(QWidget& window, TWindowExStyle style, bool set) {
    const Qt::WindowFlags flags = FlagsWith(window, style, set);
    if (flags == window.windowFlags()) {
        return;
    }
    const bool wasVisible = window.isVisible();
    const QRect geometry = window.geometry();
    window.setWindowFlags(flags);  // hides the window
    if (wasVisible) {
        window.setGeometry(geometry);
        window.show();
    }
}

void ShakeForm(QWidget& form) {
    constexpr int Cycles = 10;
    constexpr QPoint Offsets[] = {{-5, 0}, {0, -5}, {5, 0}, {0, 5}, {0, 0}};

    if (form.isMinimized() || form.isMaximized()) {
        const QRect normal = form.normalGeometry();
        form.showNormal();
        form.setGeometry(normal);  // the window manager's own answer would come after the shaking
    }
    const QPoint home = form.pos();
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        for (const QPoint offset : Offsets) {
            form.move(home + offset);
            PauseBriefly();
        }
    }
}

QIcon Glyph(std::string_view name) {
    return QPixmap::fromImage(MaskedBitmap(ResourceCenter().CreateBitmap(name)));
}

void SetGlyph(QAbstractButton& button, std::string_view name) {
    button.setIcon(Glyph(name));
}

void PauseBriefly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void PlaceFormRandomly(QWidget& form) {
    const QRect area = form.screen()->availableGeometry();
    const QSize frame = form.frameSize() - form.size();
    form.resize(form.size().boundedTo(area.size() - frame));
    const QSize room = area.size() - frame - form.size();
    form.move(area.topLeft() + QPoint(RandomBelow(room.width()), RandomBelow(room.height())));
}

std::optional<QPoint> GetCursorPosWhenUnlocked() {
    return IsScreenSaverActive() ? std::nullopt : std::optional(QCursor::pos());
}
