#include "net/UnitDownloadEngine/TEngineStore.h"

#include <algorithm>

#include "core/UnitUtils/Strings.h"

std::string EngineSectionName(std::string_view section) {
    std::string name(section);
    std::ranges::replace(name, '\\', '.');
    std::ranges::replace(name, ':', '.');
    return name;
}

void TEngineStore::Install(TExternalInterface& hooks) {
    hooks = {.Log = std::bind_front(&TEngineStore::EngineLog, this),
             .NewSection = std::bind_front(&TEngineStore::EngineNewSection, this),
             .DeleteKey = std::bind_front(&TEngineStore::EngineDeleteKey, this),
             .EraseSection = std::bind_front(&TEngineStore::EngineEraseSection, this),
             .ReadBool = std::bind_front(&TEngineStore::EngineReadBool, this),
             .WriteBool = std::bind_front(&TEngineStore::EngineWriteBool, this),
             .ReadString = std::bind_front(&TEngineStore::EngineReadString, this),
             .WriteString = std::bind_front(&TEngineStore::EngineWriteString, this),
             .ReadInteger = std::bind_front(&TEngineStore::EngineReadInteger, this),
             .WriteInteger = std::bind_front(&TEngineStore::EngineWriteInteger, this),
             .WorkFolder = hooks.WorkFolder};
}

TXmlDoc& TEngineStore::EngineSettingNode(TName section, TName key) {
    TXmlDoc& node = Document.ChildNamed(EngineSectionName(section));
    return key.empty() ? node : node.ChildNamed(key);
}

void TEngineStore::EngineLog(std::string_view text) {
    TXmlDoc& log = Document.ChildNamed("Log");
    if (log.ChildCount() >= MaxLogEntries) {
        log.DeleteNode(&log.Peek(0));
    }
    log.AddChild("Entry").SetText(std::string(text.substr(0, MaxLogEntrySize)));
}

std::string TEngineStore::EngineNewSection() {
    TXmlDoc& last = Document.Attribute("LastDynamicSection");
    last.SetAsInt64(last.GetAsInt64() + 1);
    return "DynamicSection" + last.Text();
}

void TEngineStore::EngineDeleteKey(TName section, TName key) {
    TXmlDoc& node = EngineSettingNode(section);
    node.DeleteNode(node.TryFindChild(key));
}

void TEngineStore::EngineEraseSection(TName section) {
    Document.DeleteNode(&EngineSettingNode(section));
}

bool TEngineStore::EngineReadBool(TName section, TName key, bool byDefault) {
    return EngineReadString(section, key, byDefault ? "1" : "0") == "1";
}

void TEngineStore::EngineWriteBool(TName section, TName key, bool value) {
    EngineSettingNode(section, key).SetAsBoolean(value);
}

std::string TEngineStore::EngineReadString(TName section, TName key, std::string_view byDefault) {
    const std::string& text = EngineSettingNode(section, key).Text();
    return text.empty() ? std::string(byDefault) : text;
}

void TEngineStore::EngineWriteString(TName section, TName key, std::string_view value) {
    EngineSettingNode(section, key).SetText(std::string(value));
}

std::int32_t TEngineStore::EngineReadInteger(TName section, TName key, std::int32_t byDefault) {
    return ParseInteger(EngineReadString(section, key, std::to_string(byDefault))).value_or(0);
}

void TEngineStore::EngineWriteInteger(TName section, TName key, std::int32_t value) {
    EngineSettingNode(section, key).SetAsInteger(value);
}
