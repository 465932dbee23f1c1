#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The language of resources that are the same in all.
inline constexpr std::string_view NeutralLanguage = "xx";

/// "pt", "eg" and "sp" for 1, 2 and 3. Any other number gives the empty text, which asks for the current language.
std::string_view LanguageCode(int number);

enum class TResourceKind { Text, Bitmap, Icon };

/// Names one resource in one language.
struct TResourceKey {
    std::string Language;
    TResourceKind Kind = TResourceKind::Text;
    std::string Name;

    /// "PT_TXT_MAIN": the name of its element in the bag.
    std::string Text() const;

    /// The files that override it, the strongest first: PT_TXT_MAIN.res, PT_TXT_MAIN.TXT, PT_MAIN.TXT and, for the
    /// neutral language, MAIN.TXT.
    std::vector<std::string> OverrideNames() const;
};
