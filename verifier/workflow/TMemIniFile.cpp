#include "verifier/workflow/TMemIniFile.h"

#include "core/UnitUtils/Strings.h"
#include "platform/system/Files.h"

namespace verifier {

namespace {

/// A value may come from a server, and must not begin a line of its own.
std::string Line(std::string_view text) {
    return ReplaceEachChar(text, "\r\n", " ") + "\r\n";
}

}  // namespace

TMemIniFile::TMemIniFile(std::string fileName) : FFileName(std::move(fileName)) {
    const std::string text = ReadFile(FFileName).value_or("");
    std::string_view section;
    for (const std::string_view rawLine : SplitList(text, "\n")) {
        std::string_view line = Trim(rawLine);
        if (line.starts_with('[') && line.ends_with(']')) {
            section = line.substr(1, line.size() - 2);
        } else if (!line.starts_with(';') && line.find('=') != std::string_view::npos) {
            const std::string_view key = CutToken(line, "=");
            Store(section, Trim(key), Trim(line));
        }
    }
}

std::optional<std::string> TMemIniFile::Read(std::string_view section, std::string_view key) const {
    const auto keys = FSections.find(section);
    if (keys == FSections.end()) {
        return std::nullopt;
    }
    const auto entry = keys->second.find(key);
    return entry == keys->second.end() ? std::nullopt : std::optional(entry->second);
}

void TMemIniFile::Store(std::string_view section, std::string_view key, std::string_view value) {
    FSections[std::string(section)][std::string(key)] = value;
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key) {
    if (const auto keys = FSections.find(section); keys != FSections.end()) {
        keys->second.erase(std::string(key));
    }
    SetModified(true);
}

void TMemIniFile::EraseSection(std::string_view section) {
    FSections.erase(std::string(section));
    SetModified(true);
}

void TMemIniFile::Save() {
    if (!IsModified()) {
        return;
    }
    std::string text;
    for (const auto& [section, keys] : FSections) {
        text += Line("[" + section + "]");
        for (const auto& [key, value] : keys) {
            text += Line(FormatText("%s=%s", {key, value}));
        }
        text += Line("");
    }
    SetModified(!ReplaceFile(FFileName, text));
}

}  // namespace verifier
