#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QIcon>
#include <QImage>

#include "core/UnitResourceCenter/ResourceKeys.h"
#include "core/UnitResourceCenter/TImageList.h"
#include "core/UnitResourceCenter/TResourceStringTable.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/TProcessWide.h"

/// The source of every text and picture that the user sees (resources/README.md).
///
/// A resource is looked for in the given language, then in the current one, then in the neutral one. In each, a file in
/// the override folder wins over one shipped with the program, and both over the bag that is embedded in the program.
/// No lookup fails loudly.
class TResourceCenter : public TProcessWide<TResourceCenter> {
public:
    /// A bag that is empty or damaged leaves only the override files.
    explicit TResourceCenter(std::string_view embeddedBag = {});

    const std::string& Language() const { return FLanguage; }
    void SetLanguage(std::string code) { FLanguage = std::move(code); }

    /// Empty, as it is at first, means the current folder. Pictures that have been loaded stay as they are.
    const std::string& Folder() const { return FFolder; }
    void SetFolder(std::string_view path);

    /// Override files that come with the program itself, looked for after those of the override folder: the texts
    /// and pictures that no embedded bag holds. None at first.
    void SetShippedFolder(std::string_view path);

    // Empty when there is none.
    std::string GetText(std::string_view name, std::string_view language = {}) const;
    TResourceStringTable GetStringTable(std::string_view name, std::string_view language = {}) const;

    /// Null when there is none. A bitmap of 192 dpi has a device pixel ratio of 2, so lay it out by its
    /// `deviceIndependentSize`. Magenta stays as it is: see `MaskedBitmap`.
    QImage CreateBitmap(std::string_view name, std::string_view language = {});

    // These leave the target as it is, and answer false, when there is none. An icon needs a display.
    bool GetBitmap(QImage& bitmap, std::string_view name, std::string_view language = {});
    bool GetIcon(QIcon& icon, std::string_view name, std::string_view language = {});

    /// One picture for each name, in order, and a transparent one for a name that has none.
    TImageList CreateImageList(const std::vector<std::string_view>& names, std::string_view language = {});
    void FillImageList(TImageList& list, const std::vector<std::string_view>& names, std::string_view language = {});

    void ClearCache();

private:
    std::vector<TResourceKey> KeysToTry(TResourceKind kind, std::string_view name, std::string_view language) const;

    std::string FindText(const TResourceKey& key) const;
    std::string FindGraphicData(const TResourceKey& key) const;
    std::string_view GetBagText(const TResourceKey& key) const;
    std::optional<std::string> FindOverrideFile(const TResourceKey& key) const;

    template <class TPicture>
    bool FindPicture(TPicture& target, const std::vector<TResourceKey>& keys, std::map<std::string, TPicture>& cache,
                     TPicture (*decode)(std::string_view file)) const;

    std::string FLanguage;
    std::string FFolder;
    std::string FShippedFolder;
    TXmlDoc FBag;
    std::map<std::string, QImage> FBitmaps;
    std::map<std::string, QIcon> FIcons;
};

inline TResourceCenter& ResourceCenter() {
    return TResourceCenter::Instance();
}
