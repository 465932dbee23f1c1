#pragma once

#include <string>

#include <QImage>

#include "tests/support/Commands.h"

// Programs that run as processes of their own, worked from outside. A window is its id, as xdotool has it.
// What waits in vain raises.

/// Waits for a visible main window whose title matches.
std::string WindowNamed(const std::string& pattern);

/// Waits until a dialog of that window has the keyboard.
std::string DialogOver(const std::string& window);

/// Waits for the window's next dialog, presses Enter in it, and waits until it has gone.
void ConfirmDialogOver(const std::string& window);

/// What the window shows now, as the display server has it; kept as Screenshot keeps it when a name is given.
QImage PictureOf(const std::string& window, const std::string& name = {});

void ClickAt(const std::string& window, int x, int y);

/// Posts a registered message, such as "MorvantaSign.Quit".
TCommand PostMessageCommand(const std::string& message);

/// The exit status of a program that ends while the action is repeated.
int StatusAfter(TBackgroundProcess& program, const TCommand& action);
