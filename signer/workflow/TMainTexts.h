#pragma once

#include "core/UnitResourceCenter/TMainTable.h"

namespace signer {

/// The numbered entries of the string table "Main".
enum class TText {
    Title = 1,
    Company = 2,
    Product = 3,
    WebAddress = 4,

    ContentCaption = 11,
    ContentLabel = 12,
    CertificateCaption = 13,
    CertificateLabel = 14,
    TimestampProviders = 15,
    PoliciesLabel = 16,
    Help = 17,
    FileCaption = 18,
    SignedFileLabel = 19,
    Sign = 20,
    Verify = 21,
    OpenFolder = 22,
    Close = 23,
    SignersLabel = 24,
    NoName = 25,
    TimestampLabel = 26,
    DescriptionLabel = 27,
    CommitmentsLabel = 28,

    ContentHint = 31,
    RefreshHint = 32,
    SignedFileHint = 33,
    CommitmentsHint = 34,
    MoreInfoHint = 35,
    PolicyHomeHint = 36,

    Signed = 41,
    SigningFailed = 42,
    UnknownCommitment = 43,
    ContentUnreadable = 44,
    SignedContentUnreadable = 45,
    MergeFailed = 46,
    UnknownTimestampAddress = 47,
    AuthorityFailed = 48,
    NoContentFile = 49,
    NoTarget = 50,
    OverwriteQuestion = 51,
    SaveFailed = 52,
    UndefinedPolicy = 55,
    PolicyWithoutTerms = 56,

    DataFolder = 61,
    BrokerAddress = 62,
    PreferencesFile = 64,
    TcpPrefix = 65,
    HelpUrl = 66,
    NewsUrl = 67,

    NoCertificate = 93,

    ContentFilter = 111,
    ContentTitle = 112,
    SignedFileFilter = 113,
    SignedFileTitle = 114,
    SignedFileExtension = 115,
};

using TMainTexts = TMainTable<TText>;

}  // namespace signer
