#include "updater/Request.h"

#include <QEventLoop>

#include "core/UnitTaskCenter/TTask.h"
#include "core/UnitTaskCenter/TTaskScheduler.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/TextFiles.h"
#include "core/UnitVersion.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "net/TWebClient.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "updater/TChannels.h"

namespace updater {

namespace {

/// The answer is read into memory, with all the files that it delivers.
constexpr std::int64_t MaxAnswerSize = 256 * 1024 * 1024;

void AddCookie(TXmlDoc& channel, const std::string& folder, const std::string& name) {
    if (std::optional<std::string> text = ReadTextFile(folder + name)) {
        channel.Item("Cookies").AddChild(name).SetText(std::move(*text));
    }
}

void DescribeDataFolder(TXmlDoc& channel, const std::string& folder) {
    std::vector<std::string> names = FileNamesIn(folder);
    std::erase_if(names, [](const std::string& name) { return name.starts_with('.') || !IsPlainName(name); });

    TXmlDoc& resources = channel.Item("Resources");
    std::string list;
    for (const std::string& name : names) {
        AppendWithSeparator(list, name, ",");
        if (ExtensionOf(name) == ".dat") {
            AddCookie(channel, folder, name);
        }
    }
    resources.SetText(std::move(list));
}

/// None when the file holds no channel.
std::unique_ptr<TXmlDoc> DescribeChannel(const TChannels& channels, const std::string& fileName) {
    auto channel = std::make_unique<TXmlDoc>();
    const std::string id = WithoutExtension(FileNameOf(fileName));
    const bool valid = channel->LoadFromFile(fileName) && channel->Name() == "Channel";
    const std::optional<std::string> folder = valid ? channels.DataFolder(id) : std::nullopt;
    if (!folder) {
        return nullptr;
    }
    channel->SetAttributeText("ID", id);
    DescribeDataFolder(*channel, *folder);
    return channel;
}

std::string ServerLanguage(const TXmlDoc& bag) {
    for (const TXmlDoc& channel : bag.Peek("Channels").Children()) {
        if (const std::string& language = channel.PeekAttributeText("Language"); language == "pt" || language == "eg") {
            return language;
        }
    }
    return "pt";
}

}  // namespace

void BuildBag(const TChannels& channels, TXmlDoc& bag) {
    bag.SetName("Bag");
    bag.SetAttributeText("Version", ReleaseNumber());
    for (const std::string& fileName : channels.ChannelFiles()) {
        if (std::unique_ptr<TXmlDoc> channel = DescribeChannel(channels, fileName)) {
            bag.Item("Channels").AddChild(std::move(channel));
        }
    }
}

std::string ChooseServer(const TXmlDoc& bag, const std::string& serversFile) {
    const std::string language = ServerLanguage(bag);
    TXmlDoc servers;
    servers.LoadFromFile(serversFile);
    if (const std::string& url = servers.PeekAttributeText(language); servers.Name() == "Servers" && !url.empty()) {
        return url;
    }
    return language == "eg" ? UPDATE_SERVER_EG : UPDATE_SERVER_PT;
}

std::optional<std::string> PostBag(const TXmlDoc& bag, const std::string& url, std::string_view agent) {
    const TTaskScheduler scheduler;
    const TDownloadEngine engine;
    DownloadEngineStart({}, agent);

    QEventLoop loop;
    TTask timeLimit("UpdateTimeLimit", [&loop] { loop.quit(); }, {.Delay = AnswerTimeLimit, .Start = true});
    std::optional<std::string> answer;
    TWebClient client;
    client.MaxAnswerSize = MaxAnswerSize;
    client.OnDone = [&](TWebClient&) {
        loop.quit();
        answer = client.GetResult();
    };
    client.Post(url, "text/plain", EncodeString(bag.SaveToString(), TEncoding::Hex));
    loop.exec();
    return answer;
}

}  // namespace updater
