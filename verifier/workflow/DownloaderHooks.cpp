#include "verifier/workflow/DownloaderHooks.h"

#include "verifier/workflow/DataStore.h"

namespace verifier {

namespace {

/// A routine of the store, as a hook that takes the engine's name for the section.
template <auto Routine>
constexpr auto InDownloaderSection =
    [](std::string_view section, auto... arguments) { return Routine(DownloaderSectionName(section), arguments...); };

constexpr auto DownloaderDeleteKey = InDownloaderSection<DataStoreDeleteKey>;
constexpr auto DownloaderEraseSection = InDownloaderSection<DataStoreEraseSection>;
constexpr auto DownloaderReadBool = InDownloaderSection<DataStoreReadBool>;
constexpr auto DownloaderWriteBool = InDownloaderSection<DataStoreWriteBool>;
constexpr auto DownloaderReadString = InDownloaderSection<DataStoreReadString>;
constexpr auto DownloaderWriteString = InDownloaderSection<DataStoreWriteString>;
constexpr auto DownloaderReadInteger = InDownloaderSection<DataStoreReadInteger>;
constexpr auto DownloaderWriteInteger = InDownloaderSection<DataStoreWriteInteger>;

void DownloaderLog(std::string_view text) {
    DataStoreLog(std::string("Downloader::").append(text));
}

}  // namespace

std::string DownloaderSectionName(std::string_view section) {
    return "Downloader." + EngineSectionName(section);
}

TExternalInterface DownloaderHooks(std::string workFolder) {
    return {.Log = DownloaderLog,
            .NewSection = NewDataStoreSectionId,
            .DeleteKey = DownloaderDeleteKey,
            .EraseSection = DownloaderEraseSection,
            .ReadBool = DownloaderReadBool,
            .WriteBool = DownloaderWriteBool,
            .ReadString = DownloaderReadString,
            .WriteString = DownloaderWriteString,
            .ReadInteger = DownloaderReadInteger,
            .WriteInteger = DownloaderWriteInteger,
            .WorkFolder = std::move(workFolder)};
}

}  // namespace verifier
