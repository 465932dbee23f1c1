#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

/// The control, or other object, of that name and class inside a window. Raises when there is none.
template <class T = QWidget>
T& Control(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(name);
    if (!control) {
        throw std::runtime_error(std::string("no control named ") + name);
    }
    return *control;
}

/// Shows the window and waits until it is on screen.
void ShowAndWait(QWidget& window);

/// The middle of a window on screen, without its frame: Qt may read the frame's margins before the window manager has
/// sized the frame, and then keeps them.
QPoint MiddleOf(const QWidget& window);

/// Clicks as the user would, so a control that is hidden or disabled raises.
void Click(QWidget& control);

/// Replaces the text of an edit by typing.
void TypeInto(QWidget& edit, const std::string& text);

/// The window as it is painted now. With a name, and a folder in MORVANTA_SCREENSHOTS, it is kept there as NAME.png.
QImage Screenshot(QWidget& window, const std::string& name = {});

/// Keeps a picture as Screenshot does.
void KeepScreenshot(const QImage& picture, const std::string& name);

/// The visible labels, buttons and group titles whose text does not fit, each as "name: text".
///
///     EXPECT_THAT(ClippedTexts(window), IsEmpty());
std::vector<std::string> ClippedTexts(const QWidget& window);
