#pragma once

#include <map>
#include <string>

#include "core/UnitDataEngine.h"
#include "core/UnitUtils/Strings.h"

namespace verifier {

/// The program's settings store: an ini file that is held in memory. Names match in any letter case.
class TMemIniFile final : public TDataStore {
public:
    /// Reads the file when there is one.
    explicit TMemIniFile(std::string fileName);

    std::optional<std::string> Read(std::string_view section, std::string_view key) const override;
    void DeleteKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);

    /// Writes the file when something was changed since it was read or last written.
    void Save();

private:
    template <class TValue>
    using TByName = std::map<std::string, TValue, TTextLess>;

    void Store(std::string_view section, std::string_view key, std::string_view value) override;

    std::string FFileName;
    TByName<TByName<std::string>> FSections;
};

}  // namespace verifier
