#include "platform/system/TInstanceGuard.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>

#include <QByteArray>

#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Paths.h"

namespace {

std::string RuntimeFolder() {
    const std::string folder = qgetenv("XDG_RUNTIME_DIR").toStdString();
    return FolderExists(folder) ? WithTrailingSlash(folder) : GetTempFolder();
}

}  // namespace

/// The file is never deleted: two processes could then lock two files of the one name.
TInstanceGuard::TInstanceGuard(const std::string& name) {
    if (const std::string folder = RuntimeFolder(); !folder.empty()) {
        FFile = TFileHandle::Open(folder + name, O_RDONLY | O_CREAT, 0600);
    }
    FHeldByAnother = FFile && flock(FFile.Descriptor(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}
