#include "platform/desktop/animation/TAnimate.h"

#include <QPainter>

#include "platform/desktop/animation/Animations.h"

namespace {

constexpr int FrameMilliseconds = 40;
constexpr int FramesPerLoop = 40;

}  // namespace

TAnimate::TAnimate(QWidget* parent) : QWidget(parent) {
    resize(AnimationSize, AnimationSize);
}

void TAnimate::SetResName(std::string name) {
    FResName = std::move(name);
    FFrame = 0;
    update();
}

void TAnimate::SetActive(bool active) {
    if (active) {
        FTimer.start(FrameMilliseconds, this);
    } else {
        FTimer.stop();
        FFrame = 0;
        update();
    }
}

QSize TAnimate::sizeHint() const {
    return {AnimationSize, AnimationSize};
}

void TAnimate::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setWindow(0, 0, AnimationSize, AnimationSize);
    PaintAnimation(painter, FResName, static_cast<double>(FFrame) / FramesPerLoop);
}

void TAnimate::timerEvent(QTimerEvent*) {
    FFrame = (FFrame + 1) % FramesPerLoop;
    update();
}
