#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/TProcessWide.h"

/// A program's settings, as sections of named keys. Only the verifier opens one; shared code reaches it through the
/// functions below, which work as well without.
class TDataStore : public TProcessWide<TDataStore> {
public:
    virtual ~TDataStore() = default;

    virtual std::optional<std::string> Read(std::string_view section, std::string_view key) const = 0;

    void Write(std::string_view section, std::string_view key, std::string_view value);

    /// True after any write, until the store has saved itself.
    bool IsModified() const { return FModified; }

protected:
    virtual void Store(std::string_view section, std::string_view key, std::string_view value) = 0;
    void SetModified(bool modified) { FModified = modified; }

private:
    bool FModified = false;
};

bool DataStoreAssigned();

// Without a store, a write does nothing and a read answers the default.
void DataStoreWriteString(std::string_view section, std::string_view key, std::string_view value);
void DataStoreWriteBool(std::string_view section, std::string_view key, bool value);
std::string DataStoreReadString(std::string_view section, std::string_view key, std::string_view byDefault);
bool DataStoreReadBool(std::string_view section, std::string_view key, bool byDefault);

/// The trace sink of shared code. It discards the text.
void DataStoreLog(std::string_view text);
