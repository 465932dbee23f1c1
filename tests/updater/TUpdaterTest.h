#pragma once

#include <filesystem>

#include <gmock/gmock.h>

#include "core/UnitEncode/Base64.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TScriptedServer.h"
#include "tests/support/Waiting.h"

/// The updater's folder, and an update server on loopback to which both languages lead.
class TUpdaterTest : public testing::Test {
protected:
    void SetUp() override { UseServers(Server.Url("/pt"), Server.Url("/eg")); }

    void UseServers(const std::string& pt, const std::string& eg = {}) const {
        Put(Folder + "Servers.xml", "<Servers pt='" + pt + "' eg='" + eg + "'/>");
    }

    void AddSignChannel() const { Put(Folder + "Channels/Sign.xml", "<Channel Language='pt'/>"); }

    static void Put(const std::string& path, std::string_view bytes) {
        ASSERT_TRUE(CreateFolders(FolderOf(path)) && ReplaceFile(path, bytes)) << path;
    }

    /// A reply's item that delivers a file to the channel "Sign".
    static std::string Delivery(const std::string& name, std::string_view bytes, const std::string& more = {}) {
        return "<File Channel='Sign' Name='" + name + "' Update='1' Binary='1' " + more + ">" + EncodeBase64(bytes) +
               "</File>";
    }

    void ReplyWith(const std::string& items) { Answer = HttpAnswer("<Reply><Files>" + items + "</Files></Reply>"); }

    std::string Scheduled(std::string_view attribute = "NextTime") const {
        TXmlDoc schedule;
        schedule.LoadFromFile(ScheduleFile);
        return schedule.Name() == "Configuration" ? schedule.PeekAttributeText(attribute) : "";
    }

    /// True once no process of the updater runs in this test's home.
    static bool UpdaterEnds() {
        return WaitUntil([] {
            const char* count =
                R"sh(for id in $(pgrep -x ORBEX); do grep -qzxF "HOME=$HOME" /proc/$id/environ && exit 1; done; true)sh";
            return RunCommand({"sh", "-c", count}).Status == 0;
        });
    }

    const std::string Orbex = BuiltProgram("ORBEX");
    const std::string Folder = std::filesystem::absolute(".local/share/Morvanta/ORBEX/");
    const std::string Data = Folder + "Data/Sign/";
    const std::string ScheduleFile = Folder + "Channels.xml";

    std::string Answer = HttpAnswer("<Reply/>");
    TScriptedHttpServer Server{TScriptedHttpServer::TAnswer([this](const THttpRequest&) { return Answer; })};
};
