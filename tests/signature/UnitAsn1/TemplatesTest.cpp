#include <gtest/gtest.h>

#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Templates.h"
#include "signature/cms/SigningRequest.h"
#include "tests/support/TTestPki.h"

namespace {

using enum TTemplate;

TEST(Templates, FollowTheirDirectives) {
    struct TCase {
        std::string_view Pattern;
        std::string_view Tree;
        bool Matches;
    };
    for (const auto& [patternText, treeText, matches] : std::vector<TCase>{
             {"<A x='1'><B/></A>", "<A x='1' y='2'><B z='3'/></A>", true},
             {"<A/>", "<a/>", false},
             {"<A x='1'/>", "<A x='2'/>", false},
             {"<A x='1'/>", "<A/>", false},
             {"<A><B/></A>", "<A><B/><B/></A>", false},
             {"<A _dummy='1'/>", "<Z><B/></Z>", true},
             {"<A x='1' _dummyprops='1'/>", "<A/>", true},
             {"<A _dummyprops='1'/>", "<A><B/></A>", false},
             {"<A x='1' _dummynodes='1'/>", "<A x='1'><B/></A>", true},
             {"<A x='1' _dummynodes='1'/>", "<A/>", false},
             {"<A x='1' _dummymembers='1'/>", "<A><B/></A>", true},
             {"<A _count='AtLeast'><B/></A>", "<A><B/><C/></A>", true},
             {"<A _count='AtLeast'><B/></A>", "<A/>", false},
             {"<A _count='AtMost'><B/></A>", "<A/>", true},
             {"<A _count='AtMost'><B/></A>", "<A><B/><B/></A>", false},
             {"<A _count='Ignore'><B _all='1'/></A>", "<A/>", true},
             {"<A _count='Ignore'><B _all='1'/></A>", "<A><B/><B/><C/></A>", false},
         }) {
        TXmlDoc pattern;
        TXmlDoc tree;
        pattern.LoadFromString(patternText);
        tree.LoadFromString(treeText);
        EXPECT_EQ(TreeMatchesTemplate(tree, pattern), matches) << patternText << " and " << treeText;
    }
}

TEST(Templates, RecogniseWhatOpenSslMakes) {
    TTestPki pki;
    const TTestCertificate root = pki.NewRoot("/C=BR/O=Morvanta/CN=Root");
    const auto certificate = [&](const std::string& subject, TCertificateOptions options) {
        options.KeyFile = root.KeyFile;
        return pki.NewSigner(subject, root, options).Der;
    };
    struct TCase {
        std::string_view Name;
        std::string Der;
        std::optional<TTemplate> Shape;
    };
    for (const auto& [name, der, shape] : std::vector<TCase>{
             {"certificate", root.Der, Certificate},
             {"GeneralizedTime", certificate("Ana", {.To = std::chrono::years(50)}), {}},
             {"version 1", certificate("Ana", {.Extensions = TConfigLines()}), {}},
             {"CRL", pki.Crl(root, {.Revoked = {{"01"}}}), Crl},
             {"SHA-1", pki.Sign("text", root), SignedDataWithCertificates},
             {"SHA-256", pki.Sign("text", root, {.Digest = "sha256"}), SignedDataWithCertificates},
             {"streamed", pki.Sign("text", root, {.Arguments = {"-stream"}}), SignedDataWithCertificates},
             {"no certificates", pki.Sign("text", root, {.Arguments = {"-nocerts"}}), SignedData},
             {"detached", pki.Sign("text", root, {.Detached = true}), {}},
         }) {
        EXPECT_EQ(MatchTemplates(*ReadDerBytes(der), {Certificate, Crl, SignedData, SignedDataWithCertificates,
                                                      SignedDataWithCrls, SignedDataWithBoth}),
                  shape)
            << name;
    }
}

TEST(Templates, ANameHasOneAttributeInEachPart) {
    const auto attribute = [] { return DerSequence(DerOid("2.5.4.3"), DerLeaf("UTF8STRING", "Ana")); };
    EXPECT_TRUE(MatchTemplate(*DerSequence(DerSet(attribute()), DerSet(attribute())), {Name}));
    EXPECT_FALSE(MatchTemplate(*DerSequence(DerSet(attribute()), DerSet(attribute(), attribute())), {Name}));
    EXPECT_FALSE(MatchTemplate(*DerSequence(), {Name}));
}

TEST(Templates, TheSigningToolNeedsItsMethod) {
    for (const std::string method : {"1.2.3", ""}) {
        const std::string entry = EncodeSigningToolAttribute({.Id = "1.2", .MethodId = method});
        const std::size_t comma = entry.find(',');
        const TDerNode attribute = DerAttribute(entry.substr(0, comma), ReadDer(entry.substr(comma + 1)));
        EXPECT_EQ(MatchTemplate(*attribute, {SigningTool}), !method.empty());
    }
}

TEST(Templates, AreBuiltByTheirNumbers) {
    TXmlDoc pattern;
    EXPECT_FALSE(BuildTemplate(static_cast<TTemplate>(20), pattern));
    ASSERT_TRUE(BuildTemplate(static_cast<TTemplate>(18), pattern));
    EXPECT_TRUE(TreeMatchesTemplate(*DerAlgorithm("1.2"), pattern));
    EXPECT_FALSE(TreeMatchesTemplate(*DerSequence(DerOid("1.2")), pattern));
}

}  // namespace
