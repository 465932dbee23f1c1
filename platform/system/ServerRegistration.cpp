#include "platform/system/ServerRegistration.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Paths.h"
#include "platform/system/TBusConnection.h"

namespace {

std::string ServiceFileName(const std::string& progId) {
    return GetSpecialSubFolder(TSpecialFolderKind::FolderUserLocalAppData, "dbus-1/services", false) + progId +
           ".service";
}

/// The bus first undoes the escapes of the file, and then splits the line as a shell would.
std::string CommandWord(const std::string& text) {
    QByteArray word = QByteArray::fromStdString(text);
    word.replace('\'', R"('\'')").replace('\\', R"(\\)").replace('\n', R"(\n)").replace('\r', R"(\r)");
    return "'" + word.toStdString() + "'";
}

/// A bus need not notice a change by itself, least of all in a folder that it did not find at its start.
void TellTheBus() {
    if (const TBusConnection connection; connection) {
        connection.Bus().interface()->call("ReloadConfig");
    }
}

}  // namespace

TFileResult RegisterServer(const std::string& progId, const std::string& description, const std::string& program) {
    const std::string fileName = ServiceFileName(progId);
    const std::string entry =
        "# " + description + "\n[D-BUS Service]\nName=" + progId + "\nExec=" + CommandWord(program) + " -Embedding\n";
    if (ReadFile(fileName) == entry) {
        return {};
    }
    if (!QByteArrayView(entry).isValidUtf8()) {
        return TFileResult(std::errc::illegal_byte_sequence);  // the bus would pass the file over
    }
    CreateFolders(FolderOf(fileName));
    const TFileResult result = ReplaceFile(fileName, entry);
    if (result) {
        TellTheBus();
    }
    return result;
}

void UnregisterServer(const std::string& progId) {
    if (DeleteFile(ServiceFileName(progId))) {
        TellTheBus();
    }
}
