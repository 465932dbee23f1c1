#pragma once

#include <QPen>
#include <QWidget>

/// A rectangle that fills the widget; white with a black outline until it is told otherwise.
class TShape : public QWidget {
public:
    using QWidget::QWidget;

    void SetBrush(const QBrush& brush);
    void SetPen(const QPen& pen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBrush FBrush{Qt::white};
    QPen FPen{Qt::black};
};
