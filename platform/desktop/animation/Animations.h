#pragma once

#include <string_view>

class QPainter;

inline constexpr int AnimationSize = 24;

/// Draws one moment of an animation into a square of `AnimationSize` at the origin. The phase runs from 0 up to 1,
/// where the loop closes. An unknown name draws nothing.
void PaintAnimation(QPainter& painter, std::string_view name, double phase);
