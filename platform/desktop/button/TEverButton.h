#pragma once

#include <QPushButton>

/// A push button with round ends, in a colour of its own. Its text is black or white, whichever reads better on that.
class TEverButton : public QPushButton {
public:
    explicit TEverButton(QWidget* parent = nullptr);

    /// Until this is called, it has the colour of other buttons.
    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& point) const override;

private:
    QPainterPath Outline(double inset) const;
    QColor Face() const;

    QColor FColor;
};
