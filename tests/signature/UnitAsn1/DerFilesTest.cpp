#include <gtest/gtest.h>

#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/DerFiles.h"
#include "tests/support/TTestPki.h"

namespace {

TEST(DerFiles, LoadOctetsHexadecimalAndPem) {
    TTestPki pki;
    const TTestCertificate root = pki.NewRoot("Root");
    const std::string hex = BytesToHex(root.Der);
    const std::string pem = ReadFile(root.File).value();
    for (const std::string& file : {root.Der, hex, pem, "subject=Root\r\n" + ReplaceAll(pem + pem, "\n", "\r\n")}) {
        EXPECT_EQ(LoadDerFile(pki.NewFile(file)), hex);
        EXPECT_EQ(DerOf(*LoadDerTree(pki.NewFile(file))), hex);
    }
    EXPECT_EQ(LoadDerFile(pki.NewFile(OpenSsl({"base64"}, root.Der))), "");
    EXPECT_EQ(LoadDerFile(pki.NewFile("")), "");
    EXPECT_EQ(LoadDerFile("missing"), std::nullopt);
}

}  // namespace
