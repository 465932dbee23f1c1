#include "core/UnitResourceCenter/TResourceCenter.h"

#include <algorithm>

#include "core/TSignatureHooks.h"
#include "core/UnitResourceCenter/EmbeddedBag.h"
#include "core/UnitResourceCenter/PictureFiles.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/TextFiles.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace {

std::string DigestOf(std::string_view name) {
    const TSignatureHooks* hooks = TSignatureHooks::Current();
    return hooks ? hooks->Md5Text(name) : std::string();
}

/// Forms choose the names of resources, and a file chooses the language: neither may lead out of the folder.
std::optional<std::string> FileIn(const std::string& folder, const std::string& name) {
    return IsPlainFileName(name) && FileExists(folder + name) ? std::optional(folder + name) : std::nullopt;
}

std::optional<std::string> FileFor(const TResourceKey& key, const std::string& folder) {
    for (const std::string& name : key.OverrideNames()) {
        if (std::optional<std::string> path = FileIn(folder, name)) {
            return path;
        }
        if (std::optional<std::string> path = FileIn(folder, DigestOf(name))) {
            return path;
        }
    }
    return std::nullopt;
}

}  // namespace

TResourceCenter::TResourceCenter(std::string_view embeddedBag) {
    LoadBag(FBag, embeddedBag);
}

void TResourceCenter::SetFolder(std::string_view path) {
    FFolder = WithTrailingSlash(path);
}

void TResourceCenter::SetShippedFolder(std::string_view path) {
    FShippedFolder = path.empty() ? std::string() : WithTrailingSlash(path);
}

std::string TResourceCenter::GetText(std::string_view name, std::string_view language) const {
    for (const TResourceKey& key : KeysToTry(TResourceKind::Text, name, language)) {
        if (std::string text = FindText(key); !text.empty()) {
            return text;
        }
    }
    return {};
}

TResourceStringTable TResourceCenter::GetStringTable(std::string_view name, std::string_view language) const {
    const TResourceKey key = KeysToTry(TResourceKind::Text, name, language).front();
    return {key.Text(), GetText(name, language)};
}

QImage TResourceCenter::CreateBitmap(std::string_view name, std::string_view language) {
    QImage bitmap;
    GetBitmap(bitmap, name, language);
    return bitmap;
}

bool TResourceCenter::GetBitmap(QImage& bitmap, std::string_view name, std::string_view language) {
    return FindPicture(bitmap, KeysToTry(TResourceKind::Bitmap, name, language), FBitmaps, DecodeBitmapFile);
}

bool TResourceCenter::GetIcon(QIcon& icon, std::string_view name, std::string_view language) {
    return FindPicture(icon, KeysToTry(TResourceKind::Icon, name, language), FIcons, DecodeIconFile);
}

TImageList TResourceCenter::CreateImageList(const std::vector<std::string_view>& names, std::string_view language) {
    TImageList list;
    FillImageList(list, names, language);
    return list;
}

void TResourceCenter::FillImageList(TImageList& list, const std::vector<std::string_view>& names,
                                    std::string_view language) {
    for (const std::string_view name : names) {
        list.AddMasked(CreateBitmap(name, language));
    }
}

void TResourceCenter::ClearCache() {
    FBitmaps.clear();
    FIcons.clear();
}

std::vector<TResourceKey> TResourceCenter::KeysToTry(TResourceKind kind, std::string_view name,
                                                     std::string_view language) const {
    std::vector<TResourceKey> keys;
    for (const std::string_view code : {language, std::string_view(FLanguage), NeutralLanguage}) {
        const auto isSame = [code](const TResourceKey& key) { return SameText(key.Language, code); };
        if (!code.empty() && std::ranges::none_of(keys, isSame)) {
            keys.push_back({std::string(code), kind, std::string(name)});
        }
    }
    return keys;
}

std::string TResourceCenter::FindText(const TResourceKey& key) const {
    const std::optional<std::string> file = FindOverrideFile(key);
    std::string text = file ? ReadTextFile(*file).value_or("") : "";
    return text.empty() ? std::string(GetBagText(key)) : text;
}

std::string TResourceCenter::FindGraphicData(const TResourceKey& key) const {
    const std::optional<std::string> file = FindOverrideFile(key);
    std::optional<std::string> bytes = file ? ReadFile(*file) : std::nullopt;
    return bytes ? std::move(*bytes) : TryDecodeText(GetBagText(key), TEncoding::Detect).value_or("");
}

std::string_view TResourceCenter::GetBagText(const TResourceKey& key) const {
    const TXmlDoc* element = FBag.TryFindChild(key.Text());
    return element ? std::string_view(element->Text()) : std::string_view();
}

std::optional<std::string> TResourceCenter::FindOverrideFile(const TResourceKey& key) const {
    if (std::optional<std::string> path = FileFor(key, FFolder)) {
        return path;
    }
    return FShippedFolder.empty() ? std::nullopt : FileFor(key, FShippedFolder);
}

/// Qt's pictures share their pixels until one is changed, so the caller's copy costs nothing and cannot spoil the
/// cache.
template <class TPicture>
bool TResourceCenter::FindPicture(TPicture& target, const std::vector<TResourceKey>& keys,
                                  std::map<std::string, TPicture>& cache,
                                  TPicture (*decode)(std::string_view file)) const {
    for (const TResourceKey& key : keys) {
        const auto cached = cache.find(key.Text());
        const TPicture picture = cached != cache.end() ? cached->second : decode(FindGraphicData(key));
        if (!picture.isNull()) {
            target = cache[key.Text()] = picture;
            return true;
        }
    }
    return false;
}
