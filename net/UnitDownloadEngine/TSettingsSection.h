#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// The keys of one section of the engine's store, through the hooks of `TExternalInterface`.
class TSettingsSection {
public:
    explicit TSettingsSection(std::string section) : FSection(std::move(section)) {}
    virtual ~TSettingsSection() = default;

    const std::string& Section() const { return FSection; }

    virtual std::string Value(std::string_view key, std::string_view byDefault = {}) const;
    virtual void SetValue(std::string_view key, std::string_view value);

    bool Flag(std::string_view key, bool byDefault = false) const;
    void SetFlag(std::string_view key, bool value);

    /// Sets each of them to true.
    void SetFlags(std::initializer_list<std::string_view> keys);

    std::int32_t Integer(std::string_view key, std::int32_t byDefault = 0) const;
    void SetInteger(std::string_view key, std::int32_t value);

    /// Sizes and offsets, which outgrow the hooks' integers and therefore travel as text. 0 when it is no number.
    std::int64_t Size(std::string_view key) const;
    void SetSize(std::string_view key, std::int64_t value);

    void DeleteKey(std::string_view key);
    void Erase();

private:
    std::string FSection;
};

/// The section "Main", which configures the engine.
inline TSettingsSection MainSettings() {
    return TSettingsSection("Main");
}
