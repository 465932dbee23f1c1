#include "tests/support/TStandInServer.h"

#include <filesystem>
#include <stdexcept>

#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Paths.h"

namespace {

/// It ends with the bus.
constexpr std::string_view Server = R"py(
import functools, json, sys
import dbus, dbus.service, dbus.mainloop.glib
from gi.repository import GLib

prog_id = sys.argv[1]
method = functools.partial(dbus.service.method, prog_id)
exec("class Server(dbus.service.Object):\n" + METHODS)

def note(bus, call):
    if call.get_interface() == prog_id:
        arguments = [bool(a) if isinstance(a, dbus.Boolean) else a for a in call.get_args_list()]
        with open(__file__ + ".calls", "a", encoding="utf-8") as calls:
            print("%s(%s)" % (call.get_member(), json.dumps(arguments, ensure_ascii=False)[1:-1]), file=calls)
    return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED

bus = dbus.SessionBus(mainloop=dbus.mainloop.glib.DBusGMainLoop())
bus.add_message_filter(note)
server = Server(bus, "/" + prog_id.replace(".", "/"))
bus.request_name(prog_id)
GLib.MainLoop().run()
)py";

void Write(const std::string& path, const std::string& text) {
    if (!CreateFolders(FolderOf(path)) || !ReplaceFile(path, text)) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

TStandInServer::TStandInServer(const std::string& progId, std::string_view methods)
    : FScript(std::filesystem::absolute(progId + ".py")) {
    Write(FScript, ("METHODS = r'''" + std::string(methods) + "'''").append(Server));
    Write(
        GetSpecialSubFolder(TSpecialFolderKind::FolderUserLocalAppData, "dbus-1/services", false) + progId + ".service",
        "[D-BUS Service]\nName=" + progId + "\nExec=/usr/bin/python3 '" + FScript + "' " + progId + "\n");
}

std::string TStandInServer::Calls() const {
    return ReadFile(FScript + ".calls").value_or("");
}
