#include <gtest/gtest.h>

#include "signature/UnitOID.h"

namespace {

TEST(Oid, ADigestKindIsFoundInEitherTableAndAMissIsReported) {
    EXPECT_EQ(DigestKindFromOid("2.16.840.1.101.3.4.2.1"), TDigestKind::Sha256);
    EXPECT_EQ(DigestKindFromOid("1.2.840.113549.1.1.11"), TDigestKind::Sha256);
    EXPECT_EQ(FindOidIndex("1.2.840.113549.1.1.11", DigestOids), std::nullopt);
    for (const std::string_view unknown : {"", "1.2.840.113549.1.1.1", "1.3.14.3.2.260"}) {
        EXPECT_EQ(DigestKindOfOid(unknown), std::nullopt) << unknown;
    }
}

TEST(Oid, IsUnderAnArcByWholeNumbersOnly) {
    EXPECT_TRUE(OidIsUnder("2.16.76.1.2.1.5", "2.16.76.1.2"));
    EXPECT_TRUE(OidIsUnder("2.16.76.1.2.1.5", "2.16.76.1.2."));
    EXPECT_FALSE(OidIsUnder("2.16.76.1.2", "2.16.76.1.2"));
    EXPECT_FALSE(OidIsUnder("2.16.76.1.20.1", "2.16.76.1.2"));
    EXPECT_FALSE(OidIsUnder("2.16", "2.16.76.1.2"));
}

}  // namespace
