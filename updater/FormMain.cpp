#include "updater/FormMain.h"

#include "platform/system/Folders.h"
#include "platform/system/Processes.h"
#include "updater/CommandLine.h"
#include "updater/Publisher.h"
#include "updater/Request.h"
#include "updater/TReply.h"

namespace updater {

namespace {

std::string UserFolder(std::string_view subPath) {
    return GetSpecialSubFolder(TSpecialFolderKind::FolderUserLocalAppData, subPath, true);
}

}  // namespace

TFrmMain::TFrmMain()
    : FDefaultDir(UserFolder("Morvanta\\ORBEX")),
      FChannels(UserFolder("Morvanta\\ORBEX\\Channels"), UserFolder("Morvanta\\ORBEX\\Data")),
      FSchedule(FDefaultDir + "Channels.xml") {}

void TFrmMain::CheckUpdates(bool force) const {
    StartProcess(ProgramFileName(), force ? std::vector<std::string>{ForceSwitch} : std::vector<std::string>{});
}

void TFrmMain::RunStandalone(bool force) {
    if (OtherInstanceRunning()) {
        return;
    }
    FSchedule.LoadSchedule();
    if (force || FSchedule.IsCheckDue()) {
        RunUpdate();
    }
}

bool TFrmMain::OtherInstanceRunning() {
    return FGuard.emplace("MorvantaORBEX.Instance").IsHeldByAnother();
}

void TFrmMain::RunUpdate() {
    TXmlDoc bag;
    BuildBag(FChannels, bag);
    const std::string url = ChooseServer(bag, FDefaultDir + "Servers.xml");
    const bool hasChannel = bag.Peek("Channels").HasChildren();
    if (const std::optional<std::string> answer = hasChannel ? PostBag(bag, url, Title) : std::nullopt) {
        ApplyUpdateReply(*answer);
    } else {
        FSchedule.Reschedule();
    }
}

void TFrmMain::ApplyUpdateReply(const std::string& answer) {
    const TReply reply(answer);
    const std::vector<std::string> runList = reply.ApplyFiles(FChannels);
    if (!reply.Delay().empty()) {
        FSchedule.SetDelay(reply.Delay());
    }
    FSchedule.Reschedule();
    StartPublishedPrograms(runList, FDefaultDir + "Publisher.pem");
}

}  // namespace updater
