// Which delivered programs the real updater starts.

#include "tests/support/TTestPki.h"
#include "tests/updater/TUpdaterTest.h"

namespace {

namespace fs = std::filesystem;

class DeliveredPrograms : public TUpdaterTest {
protected:
    DeliveredPrograms() {
        AddSignChannel();
        fs::copy_file(Publisher.File, Folder + "Publisher.pem");
    }

    std::string Signature(const std::string& bytes, const TTestCertificate& signer, const TCommand& arguments = {}) {
        return Pki.Sign(bytes, signer, {.Digest = "sha256", .Detached = true, .Arguments = arguments});
    }

    std::string Program(const std::string& name, const std::string& signature) const {
        return Delivery(name, Script, "Shell='1'") + Delivery(name + ".p7s", signature);
    }

    /// A program's end closes the output that it has inherited, so all have ended when this returns.
    void Update(const std::string& items) {
        ReplyWith(items);
        ASSERT_EQ(RunCommand({"bash", "-o", "pipefail", "-c", R"("$0" /force | cat)", Orbex}).Status, 0);
    }

    bool IsExecutable(const std::string& name) const {
        return (fs::status(Data + name).permissions() & fs::perms(0111)) != fs::perms::none;
    }

    TTestPki Pki;
    const TTestCertificate Root = Pki.NewRoot("Root");
    const TTestCertificate Publisher = Pki.NewSigner("Publisher", Root, {.Serial = "77"});
    const std::string Script = "#!/bin/sh\necho \"$0 $# $PWD\" >>\"$HOME/started\"\nexit\n\x1A\xFF";
};

TEST_F(DeliveredPrograms, StartOnlyWithThePublishersSignatureOverTheirBytes) {
    const TTestCertificate twin = Pki.NewSigner("Publisher", Root, {.Serial = "77"});
    const std::string genuine = Signature(Script, Publisher);
    std::string damaged = genuine;
    damaged.back() ^= 1;
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"empty", ""},
        {"cut", genuine.substr(0, genuine.size() / 2)},
        {"damaged", damaged},
        {"oversized", genuine + std::string(1024 * 1024, '\0')},
        {"a certificate", Publisher.Der},
        {"other bytes", Signature(Script + "\n", Publisher)},
        {"own content", Pki.Sign("#!/bin/sh\n", Publisher, {.Digest = "sha256"})},
        {"the issuer", Signature(Script, Root, {"-certfile", Publisher.File})},
        {"same name and serial", Signature(Script, twin)},
        {"both certificates", Signature(Script, twin, {"-certfile", Publisher.File})},
        {"borrowed certificate", Signature(Script, twin, {"-nocerts", "-certfile", Publisher.File})},
    };
    std::string items = Delivery("unsigned", Script, "Shell='1'");
    for (const auto& [name, signature] : refused) {
        items += Program(name, signature);
    }
    Update(items + Program("swapped", genuine) + Delivery("swapped", Script + "\n") + Program("deleted", genuine) +
           "<File Channel='Sign' Name='deleted' Delete='1'/>" + Delivery("unmarked", Script) +
           Delivery("unmarked.p7s", genuine) + Program("set up; $x", genuine));

    EXPECT_EQ(ReadFile("started"), Data + "set up; $x 0 " + Folder + "Data/Sign\n");
    for (const std::string& name : FileNamesIn(Data)) {
        EXPECT_EQ(IsExecutable(name), name == "set up; $x") << name;
    }
}

TEST_F(DeliveredPrograms, ALaterDeliveryInheritsNeitherTheSignatureNorTheRightToRun) {
    Update(Program("setup", Signature(Script, Publisher)));
    ASSERT_TRUE(DeleteFile("started"));

    Update(Delivery("setup", Script + "\n", "Shell='1'"));
    EXPECT_FALSE(FileExists("started"));
    EXPECT_FALSE(IsExecutable("setup"));
}

TEST_F(DeliveredPrograms, NothingStartsWithoutThePublishersCertificate) {
    const std::string items =
        Program("setup", Signature(Script, Publisher)) + Delivery("Publisher.pem", ReadFile(Publisher.File).value());
    DeleteFile(Folder + "Publisher.pem");
    Update(items);
    Put(Folder + "Publisher.pem", "no certificate");
    Update(items);
    EXPECT_FALSE(FileExists("started"));

    // A file that is there already needs no second delivery.
    Put(Folder + "Publisher.pem", ReadFile(Publisher.File).value());
    Update("<File Channel='Sign' Name='setup' Shell='1'/>");
    EXPECT_TRUE(FileExists("started"));
}

}  // namespace
