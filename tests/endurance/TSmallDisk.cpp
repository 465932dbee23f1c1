#include "tests/endurance/TSmallDisk.h"

#include <filesystem>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// Moves the folder's files onto the disk, fills it but for the room, runs the program, and copies out what is left.
constexpr const char* OnSmallDisk = R"sh(set -e
folder=$1 remains=$2 room=$3
shift 3
seed=$(mktemp -d)
cp -a "$folder/." "$seed"
mount -t tmpfs -o size=8m,mode=0700 small "$folder"
cp -a "$seed/." "$folder"
rm -rf "$seed"
dd if=/dev/zero of="$folder/.filling" bs=64k 2>/dev/null || true
truncate --size=-"$room" "$folder/.filling"
set +e
"$@"
status=$?
rm "$folder/.filling"
mkdir -p "$remains"
cp -a "$folder/." "$remains"
exit $status
)sh";

bool IsRoot() {
    return geteuid() == 0;
}

/// Others than root become root of a new user namespace to mount the disk.
TCommand InNamespace(TCommand command) {
    const TCommand unshare =
        IsRoot() ? TCommand{"unshare", "--mount"} : TCommand{"unshare", "--user", "--map-root-user", "--mount"};
    command.insert(command.begin(), unshare.begin(), unshare.end());
    return command;
}

/// The program then runs as its user again, in a user namespace inside that one, so that its peers, such as the
/// session bus, still know it.
TCommand AsTheUser(TCommand command) {
    const TCommand unshare{"unshare", "--user", "--map-user=" + std::to_string(getuid()),
                           "--map-group=" + std::to_string(getgid()), "--"};
    if (!IsRoot()) {
        command.insert(command.begin(), unshare.begin(), unshare.end());
    }
    return command;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.ends_with('/')) {
        path.pop_back();
    }
    return path;
}

}  // namespace

TSmallDisk::TSmallDisk(const std::string& folder, std::int64_t room)
    : FFolder(WithoutTrailingSlash(fs::absolute(folder))), FRemains(FFolder + ".remains"), FRoom(room) {
    const TCommandResult probe = RunCommand(InNamespace({"mount", "-t", "tmpfs", "probe", FFolder}));
    if (probe.Status != 0) {
        throw std::runtime_error("no private mount namespace with a tmpfs can be made here: " + probe.Errors);
    }
}

TCommand TSmallDisk::Command(const TCommand& program) const {
    TCommand command = InNamespace({"sh", "-c", OnSmallDisk, "sh", FFolder, FRemains, std::to_string(FRoom)});
    const TCommand asTheUser = AsTheUser(program);
    command.insert(command.end(), asTheUser.begin(), asTheUser.end());
    return command;
}
