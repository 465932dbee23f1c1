#pragma once

class QPalette;

/// Dark text on light controls, for whatever lies on a fixed light colour and so cannot follow the desktop's theme.
QPalette LightPalette();
