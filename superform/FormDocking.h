#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "superform/TFrameDrag.h"

class QLabel;

/// A small window that stays on top. It draws its own border and caption bar, since the window manager would not tell
/// of a drag by its own.
class TFrmDocking : public QWidget {
public:
    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string caption);

    QWidget& CaptionBar() const { return *FCaptionBar; }
    QWidget& Client() const { return *FClient; }

    /// The control moves into the client area and fills it.
    void SetControl(QWidget& control);
    void SetClientSize(const QSize& size);

protected:
    static constexpr Qt::WindowFlags WindowFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

    explicit TFrmDocking(QWidget& owner);

    virtual void FormClose() = 0;

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void BuildCaptionBar();
    void UpdateBorder();
    THitTest HitTest(const QMouseEvent& event) const;

    std::string FCaption;
    QWidget* FCaptionBar;
    QLabel* FCaptionLabel;
    QWidget* FClient;
    std::optional<TFrameDrag> FDrag;
};

/// Makes the call from the event loop, unless the receiver has ended by then.
void PostCall(QObject& receiver, const std::function<void()>& call);
