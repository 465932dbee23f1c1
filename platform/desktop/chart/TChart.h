#pragma once

#include <QFrame>

#include "platform/desktop/chart/TChartContent.h"

/// A line chart. It takes the colour of its palette's window, and writes in whichever of dark and light stands out.
class TChart : public QFrame {
public:
    explicit TChart(QWidget* parent = nullptr);

    const TChartContent& Content() const { return FContent; }
    void SetContent(TChartContent content);
    void SetView3D(bool view3D);

    /// The chart at its present size, without its frame. Null for a size that no picture can have.
    QImage ToBitmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Draw(QPainter& canvas, const QRect& bounds) const;

    TChartContent FContent;
};
