#include <gmock/gmock.h>

#include "core/UnitAsyncProperties.h"

namespace {

using enum TAsyncPropEvent;

/// Notes its life in the property's "Log" value.
template <char Letter>
class TLoader : public TAsyncPropLoader {
public:
    using TAsyncPropLoader::TAsyncPropLoader;
    ~TLoader() override { Log('~'); }

    void Start() override {
        Log(Letter);
        Notify(Started);
    }

    std::any GetObject(std::string_view name) override { return name == "Job" ? &FJob : std::any(); }

private:
    void Log(char step) { Prop().SetValue("Log", Prop().GetValue("Log") + step); }

    int FJob = 7;
};

class TSchemeHandler : public TAsyncPropHandler {
public:
    TSchemeHandler(std::string scheme, TAsyncPropLoaderClass loaderClass)
        : TAsyncPropHandler(loaderClass), FScheme(std::move(scheme)) {}

    bool Accepts(const TAsyncProp& prop) const override { return prop.GetValue("URL").starts_with(FScheme); }

private:
    std::string FScheme;
};

class AsyncProps : public testing::Test {
protected:
    AsyncProps() {
        // through the program's instance, which the fixture's is
        AsyncProperties().Register(std::make_unique<TSchemeHandler>("ftp:", LoaderClass<TLoader<'a'>>));
        AsyncProperties().Register(std::make_unique<TSchemeHandler>("http:", LoaderClass<TLoader<'b'>>));
        AsyncProperties().Register(std::make_unique<TSchemeHandler>("http", LoaderClass<TLoader<'c'>>));
        Prop->SetValue("url", "http://host.invalid/");
    }

    TAsyncProperties Properties;
    std::unique_ptr<TAsyncProp> Prop = std::make_unique<TAsyncProp>();
};

TEST_F(AsyncProps, WithoutAWillingHandlerNothingLoads) {
    Prop->SetValue("URL", "file:///");
    EXPECT_FALSE(Prop->Load());
    EXPECT_FALSE(Prop->Cancel());
    EXPECT_EQ(Prop->GetLoaderObject<int>("Job"), nullptr);
}

TEST_F(AsyncProps, TheFirstWillingHandlerLoadsOneAtATime) {
    EXPECT_TRUE(Prop->Load());
    EXPECT_TRUE(Prop->Load());
    EXPECT_TRUE(Prop->Cancel());
    EXPECT_EQ(Prop->Loader(), nullptr);
    EXPECT_EQ(Prop->GetValue("Log"), "b~b~");
}

TEST_F(AsyncProps, TheListenerFindsTheLoaderAndItsProgress) {
    std::vector<std::pair<TAsyncPropEvent, std::string>> heard;
    Prop->OnChange = [&heard](TAsyncProp& sender, TAsyncPropEvent event) {
        heard.emplace_back(event, sender.GetValue("Progress"));
        EXPECT_THAT(sender.GetLoaderObject<int>("Job"), testing::Pointee(7));
        EXPECT_EQ(sender.GetLoaderObject<int>("Other"), nullptr);
    };
    ASSERT_TRUE(Prop->Load());
    Prop->Loader()->SetProgress("50%");
    EXPECT_THAT(heard, testing::ElementsAre(std::pair{Started, ""}, std::pair{Progress, "50%"}));

    Prop->OnChange = nullptr;
    Prop->Loader()->SetProgress("60%");
    EXPECT_EQ(Prop->GetValue("Progress"), "60%");
}

TEST_F(AsyncProps, TheListenerMayDestroyTheProperty) {
    std::string last;
    Prop->OnChange = [this, &last, note = std::string(40, 'x')](TAsyncProp&, TAsyncPropEvent) {
        Prop.reset();
        last = note;
    };
    EXPECT_TRUE(Prop->Load());
    EXPECT_EQ(Prop, nullptr);
    EXPECT_EQ(last, std::string(40, 'x'));
}

}  // namespace
