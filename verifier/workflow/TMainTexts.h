#pragma once

#include "core/UnitResourceCenter/TMainTable.h"

namespace verifier {

/// The entries of the string table "Main".
enum class TText {
    Title = 1,
    Product = 2,
    WorkFolder = 3,

    Open = 11,
    Save = 12,
    Extract = 13,
    Update = 14,
    Print = 15,
    NameColumn = 16,
    ContentColumn = 17,
    Help = 18,

    OpenHint = 21,
    SaveHint = 22,
    ExtractHint = 23,
    UpdateHint = 24,
    PrintHint = 25,

    SignedFileExtension = 31,
    SignedFileFilter = 32,
    SignedFileTitle = 33,
    ContentExtension = 35,
    ContentFilter = 36,
    ContentTitle = 37,

    FileClass = 41,
    HelpUrl = 45,

    CannotVerify = 51,
    NothingToUpdate = 52,
    CannotDownload = 53,
    Updated = 54,
    UpdatedInPart = 55,
    UpdatedInFull = 56,
    SummaryItem = 57,
    UpdateQuestion = 58,
    OtherResources = 60,
    AddedCertificates = 61,
    AddedCrls = 62,
    UpdatedCrls = 63,

    NoFile = 71,
    OriginalName = 72,
    OriginalNameUnknown = 73,

    SeemsUpToDate = 81,
    SomeInaccessible = 82,

    CannotWrite = 91,
    NoContent = 92,
};

using TMainTexts = TMainTable<TText>;

}  // namespace verifier
