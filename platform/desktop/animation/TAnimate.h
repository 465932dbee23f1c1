#pragma once

#include <string>

#include <QBasicTimer>
#include <QWidget>

/// A small looping picture, 24 pixels square unless resized, that shows what the program is busy with. Its background
/// is see-through. The animations are "AVISIGN", "AVICERT", "AVITSTAMP", "AVITSTAMP2" and "AVIUPD".
class TAnimate : public QWidget {
public:
    explicit TAnimate(QWidget* parent = nullptr);

    /// Goes to the first frame of that animation. An unknown name shows nothing.
    void SetResName(std::string name);
    const std::string& ResName() const { return FResName; }

    /// Plays, or rests on the first frame.
    void SetActive(bool active);
    bool IsActive() const { return FTimer.isActive(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    std::string FResName;
    QBasicTimer FTimer;
    int FFrame = 0;
};
