#pragma once

#include <string>
#include <string_view>

/// The caption of every message box; the program's name until one is set. It is kept apart from Qt's display name,
/// which Qt would append to the caption of every other window.
std::string ApplicationTitle();
void SetApplicationTitle(std::string_view title);

/// Puts what Qt itself writes (standard buttons, file dialogs, context menus) into the program's language, whatever the
/// desktop's: "pt", "sp", or else English. Call it before the first window is made, and when the language changes.
void SetStandardTextsLanguage(std::string_view language);

/// Draws every control in Qt's own style, which paints with the colours that the program gives it. The windows lie on
/// fixed light panels with a fixed layout, and a desktop style that paints its own dark controls or widens their
/// margins would leave their texts unreadable or cut. Dialogs keep the desktop's colours. Call it before the first
/// window is made.
void UseOwnStyle();
