#pragma once

#include <QPoint>

class QWidget;

// The display's own pointer, moved from outside this process. Points are on the screen. Each call returns when the
// windows have dealt with it, and raises when none of them gets it.

void MovePointer(const QPoint& point);
void PressPointer();
void ReleasePointer();

/// Clicks twice in one command, so that the display stamps the clicks close enough together for a double click however
/// slowly this process handles each of them.
void DoubleClickPointer();
void DragPointer(const QPoint& from, const QPoint& to);

/// A point of the widget, by shares of its width and height. Waits until its window is on screen at that point.
QPoint PointOf(QWidget& widget, double x = 0.5, double y = 0.5);
