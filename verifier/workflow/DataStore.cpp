#include "verifier/workflow/DataStore.h"

#include "core/UnitUtils/Strings.h"

namespace verifier {

namespace {

TMemIniFile* CurrentStore() {
    return dynamic_cast<TMemIniFile*>(TDataStore::Current());
}

}  // namespace

std::unique_ptr<TMemIniFile> OpenDataStore(const std::string& fileName) {
    return std::make_unique<TMemIniFile>(fileName);
}

void CloseDataStore(std::unique_ptr<TMemIniFile> store) {
    store->Save();
}

void SaveDataStore() {
    if (TMemIniFile* store = CurrentStore()) {
        store->Save();
    }
}

std::string NewDataStoreSectionId() {
    const std::int32_t number = DataStoreReadInteger("Main", "Section.Count", 0) + 1;
    DataStoreWriteInteger("Main", "Section.Count", number);
    return std::to_string(number);
}

void DataStoreWriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    DataStoreWriteString(section, key, std::to_string(value));
}

std::int32_t DataStoreReadInteger(std::string_view section, std::string_view key, std::int32_t byDefault) {
    return ParseInteger(DataStoreReadString(section, key, "")).value_or(byDefault);
}

void DataStoreDeleteKey(std::string_view section, std::string_view key) {
    if (TMemIniFile* store = CurrentStore()) {
        store->DeleteKey(section, key);
    }
}

void DataStoreEraseSection(std::string_view section) {
    if (TMemIniFile* store = CurrentStore()) {
        store->EraseSection(section);
    }
}

}  // namespace verifier
