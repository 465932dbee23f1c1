#pragma once

#include "tests/support/TStandInServer.h"

/// "Dravo.Plug" on the test's bus. Its handles are "h1", "h2" and so on; sending to any other is an error.
inline TStandInServer NewExchangeServer() {
    return {"Dravo.Plug", R"py(
    names, waiting, version = {}, {}, 0

    @method("s", "ss")
    def Register(self, name):
        self.version += 1
        handle = "h%d" % self.version
        self.names[handle], self.waiting[handle] = name, []
        return handle, name

    @method("s", "s")
    def Unregister(self, handle):
        self.version += 1
        del self.names[handle], self.waiting[handle]
        return handle

    @method("", "s")
    def ListHandles(self):
        entries = "".join('<Slot Handle="%s" Caption="%s"/>' % entry for entry in self.names.items())
        return '<Handles Version="%d">%s</Handles>' % (self.version, entries)

    @method("ss", "ss")
    def Send(self, target, data):
        self.waiting[target].append(data)
        return target, data

    @method("s", "ss")
    def Check(self, handle):
        return self.waiting[handle].pop(0) if self.waiting[handle] else "", handle
)py"};
}
