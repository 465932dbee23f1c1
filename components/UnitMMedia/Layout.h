#pragma once

#include <QRect>

/// Where a picture of its natural size goes in a panel: as large as the panel allows with its own proportions, centred,
/// and not enlarged unless asked.
QRect FitVideo(const QSize& panel, const QSize& natural, bool enlarge);

/// Where the bar of commands goes under a picture: as wide as it, but no narrower than the least width, and then
/// centred in the bar's own width.
QRect PlaceControls(const QRect& video, int barWidth, int leastWidth, int height);
