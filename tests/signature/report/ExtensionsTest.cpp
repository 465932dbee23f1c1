#include <gmock/gmock.h>

#include "core/UnitEncode/Hex.h"
#include "signature/TSignatureEngine.h"
#include "signature/UnitAsn1/Structures.h"
#include "signature/report/Extensions.h"
#include "signature/report/Names.h"
#include "tests/support/TEditableFile.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// A node's children on one line: "Name=text", and "Name(...)" for one with children of its own.
std::string Outline(const TXmlDoc& node) {
    std::string line;
    for (const TXmlDoc& child : node.Children()) {
        line += (line.empty() ? "" : " ") + child.Name() + (child.Text().empty() ? "" : "=" + child.Text());
        line += child.HasChildren() ? "(" + Outline(child) + ")" : "";
    }
    return line;
}

class ReportExtensions : public testing::Test {
protected:
    TDerNode Certificate(const std::string& subject, const TConfigLines& extensions) {
        return ParseDer(Pki.NewRoot(subject, {.Extensions = extensions, .KeyFile = Key, .Serial = "05"}).Der);
    }

    /// `openssl` adds key identifiers after the extensions that it is given.
    TDerNode Decoded(const TConfigLines& extensions) {
        TDerNode decoded = DerNode("Extended");
        DecodeExtensions(TCertificateFields(*Certificate("Root", extensions)).Extensions, *decoded);
        return decoded;
    }

    TSignatureEngine Engine;
    TTestPki Pki;
    std::string Key = Pki.NewKey(512);
};

TEST_F(ReportExtensions, ShowsANameFieldByField) {
    const TDerNode certificate = Certificate(
        "/C=BR/ST=SP/L=Santos/O=Ação/OU=RH/CN=a/CN=b/description=d/emailAddress=a@b.invalid/serialNumber=7/title=Dr",
        {});
    TXmlDoc fields;
    NameToReport(certificate->Peek("{0}\\{-2}"), fields);
    EXPECT_EQ(Outline(fields), "C=BR ST=SP L=Santos O=Ação OU=RH CN=a CN=b Description=d E=a@b.invalid SerialNumber=7 "
                               "Info(ID=2.5.4.12 Content=Dr)");
}

TEST_F(ReportExtensions, PutsEachKindIntoWords) {
    const std::pair<TConfigLines, const char*> cases[] = {
        {{"keyUsage=critical,digitalSignature,keyEncipherment,decipherOnly"},
         "KeyUsage: Critical=1 Content(DigitalSignature KeyEncipherment DecipherOnly)"},
        {{"extendedKeyUsage=serverAuth,clientAuth,codeSigning,emailProtection,timeStamping,OCSPSigning,msEFS,1.2.3"},
         "ExtendedKeyUsage: Critical=0 Content(ServerAuthentication ClientAuthentication CodeSigning EmailProtection "
         "TimeStamping OCSPSigning MSEFS Unknown=1.2.3)"},
        {{"basicConstraints=CA:true,pathlen:0"}, "BasicConstraintsV3: Critical=0 Content(CA=1 PathLength=0)"},
        {{"basicConstraints=CA:false"}, "BasicConstraintsV3: Critical=0 Content(CA PathLength)"},
        {{"subjectKeyIdentifier=0A0B"}, "SubjectKeyIdentifier: Critical=0 Content(KeyIdentifier=0A0B)"},
        {{"2.5.29.35=DER:301A80020A0BA111A40F300D310B300906035504030C024341820105"},
         "AuthorityKeyIdentifierV2: Critical=0 Content(KeyIdentifier=0A0B Issuer(CN=CA) SerialNumber=05)"},
        {{"subjectAltName=email:a@b.invalid,otherName:2.16.76.1.3.1;PRINTABLE:0102,otherName:2.16.76.1.3.3;OCT:99"},
         "SubjectAlternativeNameV2: Critical=0 Content(RFC822Name=a@b.invalid ICPBrasilOtherNameTitular=0102 "
         "ICPBrasilOtherNameCNPJ=99)"},
        {{"issuerAltName=dirName:name", "[name]", "CN=CA"}, "IssuerAlternativeNameV2: Critical=0 Content(Name(CN=CA))"},
        {{"certificatePolicies=1.2.3,@a,@b", "[a]", "policyIdentifier=1.2.4", "CPS=http://a", "[b]",
          "policyIdentifier=1.2.5", "CPS=http://b", "userNotice=@n", "[n]", "explicitText=Read me"},
         "CertificatePoliciesV2: Critical=0 Content(Policy(Content=300406022A03) Policy(ID=1.2.4 URL=http://a) "
         "Policy(ID=1.2.5 URL=http://b UserNotice=Read me))"},
        {{"crlDistributionPoints=URI:http://a,URI:http://b"},
         "CRLDistributionPointsV2: Critical=0 Content(URL=http://a URL=http://b)"},
        {{"authorityInfoAccess=OCSP;URI:http://o,caIssuers;URI:http://i,1.2.3;URI:http://x,OCSP;DNS:d"},
         "CertificateAuthorityInfo: Critical=0 Content(OCSPURL=http://o IssuersURL=http://i "
         "Info(ID=1.2.3 URL=http://x) Other(SEQUENCE(OID ENTITY)))"},
        {{"1.3.6.1.4.1.311.20.2=ASN1:BMP:SubCA0"}, "MSCertificateTemplateName: Critical=0 Content=SubCA0"},
        {{"1.3.6.1.4.1.311.21.1=ASN1:INTEGER:3"}, "MSCAVersion: Critical=0 Content=3"},
        {{"1.2.3=critical,DER:0500"}, "Info: ID=1.2.3 Critical=1 Content=0500"},
    };
    for (const auto& [extensions, expected] : cases) {
        const TDerNode decoded = Decoded(extensions);
        EXPECT_EQ(decoded->Peek(0).Name() + ": " + Outline(decoded->Peek(0)), expected);
    }
}

TEST_F(ReportExtensions, KeepsWhatItCannotPutIntoWords) {
    const TDerNode decoded = Decoded({"subjectAltName=DNS:d,otherName:1.2.3;OCT:x", "crlDistributionPoints=email:a@b"});
    const TXmlDoc& names = decoded->Peek("SubjectAlternativeNameV2\\Content");
    EXPECT_THAT(names.Peek("Other").Text(), HasSubstr("Tag=\"130\""));
    EXPECT_THAT(names.Peek("ICPBrasilOtherName").Text(), HasSubstr("Value=\"1.2.3\""));
    EXPECT_THAT(decoded->Peek("CRLDistributionPointsV2\\Content\\Other").Text(), HasSubstr(BytesToHex("a@b")));

    TXmlDoc odd;
    DecodeExtensions(*DerNode("163", DerSequence(DerSequence(DerOid("2.5.29.14"), DerOctetString("0500")))), odd);
    EXPECT_EQ(Outline(odd), "SubjectKeyIdentifier(Critical=0 Content=0500)");
}

TEST_F(ReportExtensions, ListsEachAddressOnce) {
    const TDerNode decoded = Decoded({"authorityInfoAccess=OCSP;URI:http://o,caIssuers;URI:http://i",
                                      "crlDistributionPoints=URI:http://p,URI:http://c", "certificatePolicies=@a",
                                      "[a]", "policyIdentifier=1.2.4", "CPS=http://p"});
    TXmlDoc resources;
    CollectResourceUrls(*decoded, resources);
    CollectResourceUrls(*decoded, resources);
    EXPECT_THAT(NamesIn(resources), ElementsAre("Policy", "CRL", "Issuer"));
    EXPECT_EQ(resources.Peek("CRL").PeekAttributeText("URL"), "http://c");
}

TEST(ReportCertificateType, IsNamedByTheFirstPolicyThatTells) {
    for (const auto& [policies, type] : std::initializer_list<std::pair<TWords, const char*>>{
             {{"", "1.2.3", "2.16.76.1.2.3.1", "2.16.76.1.2.1.5"}, "ICPBrasilA3"},
             {{"2.16.76.1.2.303.1"}, "ICPBrasilT3"},
             {{"2.16.76.1.1.0"}, "ICPBrasilRaiz"},
             {{"1.3.6.1.4.1.32473.2.1.1.1"}, "ICPZuvoRv1"},
             {{"2.16.76.1.2.1", "2.16.76.1.2.10.1", "2.16.76.1.1.0.1"}, "Unknown"}}) {
        TXmlDoc decoded;
        for (const std::string& policy : policies) {
            decoded.Item("CertificatePoliciesV2\\Content\\{:Policy}\\ID").SetText(policy);
        }
        EXPECT_EQ(CertificateTypeName(decoded), type);
    }
}

}  // namespace
