#include "net/UnitDownloadEngine/TSettingsSection.h"

#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"

namespace {

const TExternalInterface& Hooks() {
    return DownloadEngine().ExternalInterface;
}

}  // namespace

std::string TSettingsSection::Value(std::string_view key, std::string_view byDefault) const {
    return Hooks().ReadString(FSection, key, byDefault);
}

void TSettingsSection::SetValue(std::string_view key, std::string_view value) {
    Hooks().WriteString(FSection, key, value);
}

bool TSettingsSection::Flag(std::string_view key, bool byDefault) const {
    return Hooks().ReadBool(FSection, key, byDefault);
}

void TSettingsSection::SetFlag(std::string_view key, bool value) {
    Hooks().WriteBool(FSection, key, value);
}

void TSettingsSection::SetFlags(std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        SetFlag(key, true);
    }
}

std::int32_t TSettingsSection::Integer(std::string_view key, std::int32_t byDefault) const {
    return Hooks().ReadInteger(FSection, key, byDefault);
}

void TSettingsSection::SetInteger(std::string_view key, std::int32_t value) {
    Hooks().WriteInteger(FSection, key, value);
}

std::int64_t TSettingsSection::Size(std::string_view key) const {
    return ParseInt64(Value(key)).value_or(0);
}

void TSettingsSection::SetSize(std::string_view key, std::int64_t value) {
    SetValue(key, std::to_string(value));
}

void TSettingsSection::DeleteKey(std::string_view key) {
    Hooks().DeleteKey(FSection, key);
}

void TSettingsSection::Erase() {
    Hooks().EraseSection(FSection);
}
