#pragma once

#include <functional>
#include <string_view>

class QToolButton;
class QWidget;

/// Does what the user has asked for. An exception is shown as a message, since above it is only the event loop.
void RunUserAction(const std::function<void()>& action);

/// A flat button that never takes the focus, with a picture of the resource centre.
QToolButton* NewSpeedButton(QWidget& parent, const char* name, std::string_view glyph, std::function<void()> onClick);

/// The tool tip, which also names the button to a screen reader.
void SetHint(QWidget& button, std::string_view hint);
