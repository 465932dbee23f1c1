#pragma once

#include <string_view>

// The resources of the selector's button and dialog.

inline constexpr std::string_view SelectorPicture = "SuperFormSelectorPrompt";
inline constexpr std::string_view SelectorTable = "SuperFormSelector";

inline constexpr int SelectorCaption = 1;
inline constexpr int SelectorClose = 11;
inline constexpr int SelectorClear = 12;
