#include "tests/net/UnitDownloadEngine/DownloadTest.h"

using enum TAsyncPropEvent;
using testing::ElementsAre;

namespace {

class UrlProperty : public DownloadTest {
protected:
    UrlProperty() { Nginx.Publish("clip", Content); }

    bool Load(const std::string& url, const char* keep = "") {
        Events.clear();
        Prop = std::make_unique<TAsyncProp>();
        for (const auto& [name, value] :
             TKeys{{"Type", "URL"}, {"URL", url}, {"FileName", "media/clip"}, {"KeepTargetFile", keep}}) {
            Prop->SetValue(name, value);
        }
        Prop->OnChange = [this](TAsyncProp& prop, TAsyncPropEvent event) {
            Events.push_back(event);
            Texts.push_back(prop.GetValue("Progress"));
        };
        return Prop->Load();
    }

    const std::string Content = RandomBytes(200'000);
    TNginx Nginx;
    std::unique_ptr<TAsyncProp> Prop;
    std::vector<TAsyncPropEvent> Events;
    std::vector<std::string> Texts;
};

TEST_F(UrlProperty, IsDownloadedIntoAFileThatLastsAsLongAsAskedFor) {
    for (const std::string keep : {"", "1"}) {
        ASSERT_TRUE(Load(Nginx.Url("/clip"), keep.c_str()));
        EXPECT_THAT(Events, ElementsAre(Started));
        EXPECT_EQ(Prop->GetLoaderObject<TJobItem>("DownloadJob")->Section(), "AsyncProp.media/clip");
        ASSERT_TRUE(RunUntil([this] { return Events.back() == Done; }));
        EXPECT_TRUE(ReadFile("media/clip") == Content);
        EXPECT_EQ(Texts.at(1), "");
        EXPECT_EQ(Texts.back(), "Downloading... (100%)");
        Prop.reset();
        EXPECT_EQ(FileExists("media/clip"), !keep.empty());
    }
}

TEST_F(UrlProperty, FailsOrIsDroppedWithoutATrace) {
    EXPECT_FALSE(Load("https://" + Nginx.HostAndPort()));
    ASSERT_TRUE(Load(Nginx.Url("/missing")));
    EXPECT_TRUE(RunUntil([this] { return Events.back() == Error; }));

    ASSERT_TRUE(Load(Nginx.Url("/clip")));
    Prop->OnChange = [this](TAsyncProp&, TAsyncPropEvent) {
        if (FileExists("media/clip._")) {
            Prop.reset();
        }
    };
    ASSERT_TRUE(RunUntil([this] { return !Prop; }));
    EXPECT_THAT(FileNamesIn("media"), ElementsAre());
}

}  // namespace
