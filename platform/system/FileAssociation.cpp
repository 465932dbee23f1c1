#include "platform/system/FileAssociation.h"

#include <algorithm>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace {

std::string UserFolder(QStandardPaths::StandardLocation location) {
    return WithTrailingSlash(QFile::encodeName(QStandardPaths::writableLocation(location)).toStdString());
}

/// True when the file had to be written, and was.
bool Provide(const std::string& path, const std::string& bytes) {
    return ReadFile(path) != bytes && CreateFolders(FolderOf(path)) && ReplaceFile(path, bytes);
}

/// The value of a key in a desktop entry.
std::string Escaped(const std::string& text) {
    QByteArray value = QByteArray::fromStdString(text);
    return value.replace('\\', "\\\\").replace('\n', "\\n").replace('\r', "\\r").replace('\t', "\\t").toStdString();
}

/// Quotes only where they are needed: xdg-open, on a desktop that it does not know, takes them for part of the name.
std::string CommandWord(const std::string& word) {
    const bool quoted = word.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
    std::string text;
    for (const char c : word) {
        if (c == '%') {
            text += '%';
        } else if (std::string_view("\"`$\\").find(c) != std::string_view::npos) {
            text += '\\';
        }
        text += c;
    }
    return quoted ? '"' + text + '"' : text;
}

std::string DesktopEntry(const TFileAssociation& association) {
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + Escaped(association.ProgramName) +
                        "\nComment=" + Escaped(association.Description) +
                        "\nExec=" + Escaped(CommandWord(association.Program)) + " %f\nNoDisplay=true\n";
    if (!association.Icon.empty()) {
        entry += "Icon=" + association.ClassName + "\n";
    }
    entry += "MimeType=";
    for (const TFileType& type : association.Types) {
        entry += type.ContentType + ";";
    }
    return entry + "\n";
}

std::string MimePackage(const TFileAssociation& association) {
    const std::string comment = QString::fromStdString(association.Description).toHtmlEscaped().toStdString();
    std::string package = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const TFileType& type : association.Types) {
        package += "  <mime-type type=\"" + type.ContentType + "\">\n";
        package += "    <comment>" + comment + "</comment>\n";
        package += association.Icon.empty() ? "" : "    <icon name=\"" + association.ClassName + "\"/>\n";
        package += "    <glob pattern=\"*" + type.Extension + "\"/>\n  </mime-type>\n";
    }
    return package + "</mime-info>\n";
}

void UpdateMimeDatabase(const std::string& folder) {
    constexpr int PatienceMs = 5000;
    QProcess process;
    process.start("update-mime-database", {QFile::decodeName(folder.c_str())});
    process.waitForFinished(PatienceMs);
}

/// Edits the lines of "mimeapps.list", which the user and other programs write too, and leaves all others as they are.
void SetDefault(QByteArrayList& lines, const QByteArray& contentType, const QByteArray& entry) {
    const QByteArray group = "[Default Applications]";
    const auto header = std::ranges::find(lines, group, [](const QByteArray& line) { return line.trimmed(); });
    const QByteArray setting = contentType + '=' + entry + ';';
    if (header == lines.end()) {
        lines += {group, setting, ""};
        return;
    }
    const auto end = std::find_if(header + 1, lines.end(), [](const QByteArray& line) { return line.startsWith('['); });
    const auto old = std::find_if(header + 1, end, [&contentType](const QByteArray& line) {
        return line.left(line.indexOf('=')).trimmed() == contentType;
    });
    if (old == end) {
        lines.insert(header + 1, setting);
    } else {
        *old = setting;
    }
}

void MakeDefault(const TFileAssociation& association, const std::string& entry) {
    const std::string path = UserFolder(QStandardPaths::GenericConfigLocation) + "mimeapps.list";
    const std::optional<std::string> old = ReadFile(path);
    if (!old && FileExists(path)) {
        return;
    }
    QByteArrayList lines = old ? QByteArray::fromStdString(*old).split('\n') : QByteArrayList();
    for (const TFileType& type : association.Types) {
        SetDefault(lines, type.ContentType.c_str(), entry.c_str());
    }
    Provide(path, lines.join('\n').toStdString());
}

}  // namespace

void RegisterFileAssociation(const TFileAssociation& association) {
    const std::string data = UserFolder(QStandardPaths::GenericDataLocation);
    const std::string entry = association.ClassName + ".desktop";
    if (!association.Icon.empty()) {
        Provide(data + "icons/hicolor/96x96/mimetypes/" + association.ClassName + ".png", association.Icon);
    }
    Provide(data + "applications/" + entry, DesktopEntry(association));
    if (Provide(data + "mime/packages/" + association.ClassName + ".xml", MimePackage(association))) {
        UpdateMimeDatabase(data + "mime");
    }
    MakeDefault(association, entry);
}
