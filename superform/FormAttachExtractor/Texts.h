#pragma once

/// The entries of the string table "SuperFormAttachExtractor".
struct TExtractorText {
    enum : int {
        TitleForOne = 1,
        SavingGroup = 2,
        SavingLabel = 3,
        AfterSavingGroup = 4,
        AfterSavingLabel = 5,
        RunAntiVirus = 6,
        OpenFile = 7,
        Ok = 9,
        Cancel = 10,
        TitleForSeveral = 11,
        OpenFolder = 12,
        ChooseAntiVirus = 21,
        ProgramFilter = 22,
        ChooseFolder = 25,
        NoAntiVirus = 31,
        AskToOpen = 32,
        NoFolder = 35,
        FolderError = 36,
        FolderNotCreated = 37,
        NotWritten = 38,
        FormType = 41,
        ProtectedFormType = 42,
    };
};
