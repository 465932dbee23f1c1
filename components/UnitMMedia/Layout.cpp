#include "components/UnitMMedia/Layout.h"

QRect FitVideo(const QSize& panel, const QSize& natural, bool enlarge) {
    if (natural.isEmpty() || panel.isEmpty()) {
        return {};
    }
    QSize target = panel;
    if (!enlarge && panel.width() >= natural.width() && panel.height() >= natural.height()) {
        target = natural;
    }
    // The side that leaves the less room decides; integer arithmetic, as the sizes are in pixels.
    QSize fitted;
    if (static_cast<long long>(target.height()) * natural.width() <=
        static_cast<long long>(target.width()) * natural.height()) {
        fitted = {target.height() * natural.width() / natural.height(), target.height()};
    } else {
        fitted = {target.width(), target.width() * natural.height() / natural.width()};
    }
    return {QPoint((panel.width() - fitted.width()) / 2, (panel.height() - fitted.height()) / 2), fitted};
}

QRect PlaceControls(const QRect& video, int barWidth, int leastWidth, int height) {
    if (video.width() >= leastWidth) {
        return {video.left(), 0, video.width(), height};
    }
    return {(barWidth - leastWidth) / 2, 0, leastWidth, height};
}
