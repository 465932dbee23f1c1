#pragma once

#include <optional>
#include <string_view>

#include <QPoint>

class QAbstractButton;
class QIcon;
class QWidget;

/// How the desktop treats a window.
enum class TWindowExStyle {
    Topmost = 0x8,        ///< stays above other windows
    ToolWindow = 0x80,    ///< has no button on the task bar
    AppWindow = 0x40000,  ///< has one, even when another window owns it
};

/// Sets or clears one style. A window that is on screen stays there, where it was.
void ChangeWindowExStyle(QWidget& window, TWindowExStyle style, bool set);

/// Restores a minimised or maximised form and shakes it for about a quarter of a second, without handling any event.
void ShakeForm(QWidget& form);

/// The bitmap resource of that name, for a button or an action.
QIcon Glyph(std::string_view name);
void SetGlyph(QAbstractButton& button, std::string_view name);

/// Sleeps for 5 ms.
void PauseBriefly();

/// Moves the form to a random place inside the work area. Where it does not fit, it is cut to the area's size.
void PlaceFormRandomly(QWidget& form);

/// The pointer's position on the screen; none while the screen is locked.
std::optional<QPoint> GetCursorPosWhenUnlocked();
