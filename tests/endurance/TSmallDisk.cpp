#include "tests/endurance/TSmallDisk.h"

#include <filesystem>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// Becomes root of a new user namespace to mount the disk, and then the user again in one inside it, so that the
/// program's peers, such as the session bus, still know it.
constexpr const char* OnSmallDisk = R"sh(set -e
folder=$1 remains=$2 room=$3 user=$4 group=$5
shift 5
seed=$(mktemp -d)
cp -a "$folder/." "$seed"
mount -t tmpfs -o size=8m,mode=0700 small "$folder"
cp -a "$seed/." "$folder"
rm -rf "$seed"
dd if=/dev/zero of="$folder/.filling" bs=64k 2>/dev/null || true
truncate --size=-"$room" "$folder/.filling"
set +e
unshare --user --map-user="$user" --map-group="$group" -- "$@"
status=$?
rm "$folder/.filling"
mkdir -p "$remains"
cp -a "$folder/." "$remains"
exit $status
)sh";

TCommand InNamespace(const TCommand& command) {
    TCommand whole{"unshare", "--user", "--map-root-user", "--mount"};
    whole.insert(whole.end(), command.begin(), command.end());
    return whole;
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
    TCommand command = InNamespace({"sh", "-c", OnSmallDisk, "sh", FFolder, FRemains, std::to_string(FRoom),
                                    std::to_string(getuid()), std::to_string(getgid())});
    command.insert(command.end(), program.begin(), program.end());
    return command;
}
