#include "resources/packer/Sources.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/TCharSet.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "resources/packer/Pictures.h"

namespace {

struct TSourceForm {
    std::string_view Ending;
    TResourceKind Kind;
};

constexpr std::array<TSourceForm, 3> SourceForms{{
    {".txt", TResourceKind::Text},
    {".ico.svg", TResourceKind::Icon},
    {".svg", TResourceKind::Bitmap},
}};

/// What both an element of the bag and a file can be named with.
constexpr TCharSet NameCharacters = Letters | Digits | TCharSet("_");

bool ConsistsOf(std::string_view text, const TCharSet& set) {
    return !text.empty() && std::ranges::all_of(text, [&set](char c) { return set.Contains(c); });
}

std::string LanguageOf(std::string_view path) {
    const std::string folder = FolderOf(path);
    std::string language = FileNameOf(folder.substr(0, folder.size() - 1));
    if (language.size() != 2 || !ConsistsOf(language, Letters)) {
        throw std::runtime_error("the file is not in the folder of a language");
    }
    return language;
}

TResourceKey KeyOf(std::string_view path) {
    std::string name = FileNameOf(path);
    const auto* form =
        std::ranges::find_if(SourceForms, [&](const TSourceForm& f) { return name.ends_with(f.Ending); });
    if (form == SourceForms.end()) {
        throw std::runtime_error("the file is neither a text nor a drawing");
    }
    name.resize(name.size() - form->Ending.size());
    if (!ConsistsOf(name, NameCharacters)) {
        throw std::runtime_error("a name has only letters, digits and underscores");
    }
    return {LanguageOf(path), form->Kind, name};
}

TResource ReadSource(const std::string& path) try {
    const TResourceKey key = KeyOf(path);
    const std::optional<std::string> source = ReadFile(path);
    if (!source) {
        throw std::runtime_error("the file cannot be read");
    }
    switch (key.Kind) {
    case TResourceKind::Bitmap: return {key, DrawBitmapFile(*source)};
    case TResourceKind::Icon: return {key, DrawIconFile(*source)};
    default: return {key, *source};
    }
} catch (const std::runtime_error& error) {
    throw std::runtime_error(path + ": " + error.what());
}

}  // namespace

TResources ReadSources(const std::vector<std::string>& paths) {
    TResources resources;
    for (const std::string& path : paths) {
        const TResource resource = ReadSource(path);
        resources.insert_or_assign(resource.Key.Text(), resource);
    }
    return resources;
}
