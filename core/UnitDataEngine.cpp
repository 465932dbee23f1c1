#include "core/UnitDataEngine.h"

#include "core/UnitUtils/Strings.h"

void TDataStore::Write(std::string_view section, std::string_view key, std::string_view value) {
    Store(section, key, value);
    FModified = true;
}

bool DataStoreAssigned() {
    return TDataStore::Current() != nullptr;
}

void DataStoreWriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (TDataStore* store = TDataStore::Current()) {
        store->Write(section, key, value);
    }
}

void DataStoreWriteBool(std::string_view section, std::string_view key, bool value) {
    DataStoreWriteString(section, key, value ? "1" : "0");
}

std::string DataStoreReadString(std::string_view section, std::string_view key, std::string_view byDefault) {
    const TDataStore* store = TDataStore::Current();
    return (store ? store->Read(section, key) : std::nullopt).value_or(std::string(byDefault));
}

bool DataStoreReadBool(std::string_view section, std::string_view key, bool byDefault) {
    return ParseInteger(DataStoreReadString(section, key, "")).value_or(byDefault ? 1 : 0) != 0;
}

void DataStoreLog(std::string_view /*text*/) {}
