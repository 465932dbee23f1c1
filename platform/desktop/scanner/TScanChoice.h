#pragma once

#include <string>

/// The scanner, mode and resolution that the user last chose, kept in the user's settings.
struct TScanChoice {
    std::string Source;
    std::string Mode;
    int Resolution = 0;

    static TScanChoice Load();
    void Save() const;
};
