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
