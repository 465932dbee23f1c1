#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "verifier/workflow/TMemIniFile.h"

// The routines of core/UnitDataEngine.h that only the owner of a store needs. As there, a change does nothing without a
// store, and a read answers the default.

namespace verifier {

/// The store is the process-wide one until it is closed.
[[nodiscard]] std::unique_ptr<TMemIniFile> OpenDataStore(const std::string& fileName);

/// Saves the store, and ends it.
void CloseDataStore(std::unique_ptr<TMemIniFile> store);

/// Writes the file, if anything has changed.
void SaveDataStore();

/// "1", then "2", and so on.
std::string NewDataStoreSectionId();

void DataStoreWriteInteger(std::string_view section, std::string_view key, std::int32_t value);
std::int32_t DataStoreReadInteger(std::string_view section, std::string_view key, std::int32_t byDefault);
void DataStoreDeleteKey(std::string_view section, std::string_view key);
void DataStoreEraseSection(std::string_view section);

}  // namespace verifier
