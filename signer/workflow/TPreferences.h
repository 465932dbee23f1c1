#pragma once

#include <string>

#include "core/UnitXmlDoc/TXmlDoc.h"

namespace signer {

/// What the signer remembers from one run to the next (docs/formats.md). Whatever else the file holds is kept.
class TPreferences {
public:
    /// A file that is missing or damaged gives empty preferences.
    explicit TPreferences(std::string fileName);

    void Save() const;

    /// The timestamp providers that the user has typed, newest first, as a comma list. One that holds a comma would
    /// fall apart in it, and is left out.
    const std::string& TypedProviders() const;
    void AddTypedProvider(std::string provider);

    const std::string& LastProvider() const;
    void SetLastProvider(std::string provider);

private:
    std::string FFileName;
    TXmlDoc FDocument;
};

}  // namespace signer
