#pragma once

#include <string>

#include <QString>

#include "core/UnitUtils/Unicode.h"

/// The bytes behind the text that a widget shows. A value that the user has not changed goes back into its record as it
/// came, in its own character set and with its own line ends.
class TKeptText {
public:
    void Keep(std::string bytes, QString shown) {
        FBytes = std::move(bytes);
        FShown = std::move(shown);
    }

    std::string BytesOf(const QString& shown) const { return shown == FShown ? FBytes : ToText(shown); }

private:
    std::string FBytes;
    QString FShown;
};
