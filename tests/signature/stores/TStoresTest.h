#pragma once

#include <gmock/gmock.h>

#include "core/UnitEncode/Hex.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"
#include "signature/stores/TCertificateStores.h"
#include "signature/stores/UnitCAPICOM.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/TTestPki.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Empty stores, and Ana's certificate to put into them.
class TStoresTest : public testing::Test {
protected:
    using TDescriptor = std::unique_ptr<TXmlDoc>;

    static TDescriptor Describe(std::initializer_list<std::pair<std::string, std::string>> attributes) {
        auto descriptor = std::make_unique<TXmlDoc>();
        for (const auto& [name, text] : attributes) {
            descriptor->SetAttributeText(name, text);
        }
        return descriptor;
    }

    static TDescriptor ByCode(const TTestCertificate& certificate) {
        return Describe({{"Code", certificate.Thumbprint}, {"Store", "2"}});
    }

    static std::vector<std::string> Column(const TXmlDoc& list, std::string_view attribute) {
        std::vector<std::string> texts;
        for (const TXmlDoc& entry : list.Children()) {
            texts.push_back(entry.PeekAttributeText(attribute));
        }
        return texts;
    }

    static std::vector<std::string> SignerNames() {
        TXmlDoc list;
        ListCertificates(list, true);
        return Column(list, "Name");
    }

    static std::optional<std::string> Sign(const TDescriptor& descriptor, TCapiHashIndex index = TCapiHashIndex::Sha1) {
        return SignWithCertificate(*descriptor, index, "content");
    }

    /// These signatures have no random part, so OpenSSL's must be the very same.
    std::string SignatureOfAna() const {
        return BytesToHex(OpenSsl({"dgst", "-sha1", "-sign", Ana.KeyFile}, "content"));
    }

    /// Expects no signature and one message, which it then forgets.
    void ExpectRefusal(const TDescriptor& descriptor, const std::string& words) {
        EXPECT_EQ(Sign(descriptor), std::nullopt);
        EXPECT_THAT(std::exchange(Prompts.Messages, {}), ElementsAre(HasSubstr(words)));
    }

    /// A file in one of the user's stores that joins these others.
    std::string InstallJoined(const std::string& store, const std::vector<std::string>& files) {
        std::string text;
        for (const std::string& file : files) {
            text += ReadFile(file).value();
        }
        const std::string source = Pki.NewFile(text);
        const std::string target = Pki.StoreFolder(store) + "joined" + source.substr(source.rfind('/') + 1);
        EXPECT_EQ(std::rename(source.c_str(), target.c_str()), 0);
        return target;
    }

    TScriptedPrompts Prompts;
    TCryptoLibrary Library;
    TCertificateStores Stores;
    TTestPki Pki;
    TTestCertificate Root = Pki.NewRoot("Root");
    TTestCertificate Ana = Pki.NewSigner("Ana", Root);
};
