#pragma once

#include <string>
#include <string_view>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "net/UnitDownloadEngine/TExternalInterface.h"

/// The engine's own store, for a host that has none: a document in memory, with a child for each section and below
/// that one for each key. An empty value reads as the default.
class TEngineStore {
public:
    /// The log keeps the latest entries, and of each its beginning.
    static constexpr int MaxLogEntries = 1000;
    static constexpr std::size_t MaxLogEntrySize = 2048;

    TXmlDoc Document{"DownloadEngineData"};

    /// Points the hooks at this store, which has to outlive their use.
    void Install(TExternalInterface& hooks);

private:
    using TName = std::string_view;

    TXmlDoc& EngineSettingNode(TName section, TName key = {});
    void EngineLog(std::string_view text);
    std::string EngineNewSection();
    void EngineDeleteKey(TName section, TName key);
    void EngineEraseSection(TName section);
    bool EngineReadBool(TName section, TName key, bool byDefault);
    void EngineWriteBool(TName section, TName key, bool value);
    std::string EngineReadString(TName section, TName key, std::string_view byDefault);
    void EngineWriteString(TName section, TName key, std::string_view value);
    std::int32_t EngineReadInteger(TName section, TName key, std::int32_t byDefault);
    void EngineWriteInteger(TName section, TName key, std::int32_t value);
};
