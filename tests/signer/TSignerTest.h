#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/TCoreRuntime.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "resources/SignerResources.h"
#include "signature/TSignatureEngine.h"
#include "signer/FormMain/TFrmMain.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/TTestPki.h"
#include "tests/support/Windows.h"

using TTexts = std::vector<std::string>;

/// The signer's real window in this process, for a user who has a certificate, "Ana", and a file, "letter.txt".
class TSignerTest : public testing::Test {
protected:
    static constexpr const char* Letter = "Dear Bruno,\r\nI agree.\n";
    static constexpr const char* ProgramFolder = "program/";

    TSignerTest();

    /// Starts the program, or ends it and starts it anew.
    void Start(const std::string& language = "eg");

    /// Puts a resource, such as "EG_TXT_MAIN", beside the program.
    static void Override(const std::string& key, const std::string& text);

    /// Overrides entries of the English string table.
    void OverrideTexts(const std::string& lines);

    static void Write(const std::string& fileName, const std::string& bytes);

    template <class T = QWidget>
    T& The(const char* name) const {
        return Control<T>(*Form, name);
    }

    /// Of a label, an edit or a drop-down list.
    std::string TextOf(const char* name) const;
    TTexts ItemsOf(const char* combo) const;

    /// Picks an item of a drop-down list, with the keyboard.
    void Choose(const char* combo, const std::string& item) const;

    /// Presses "Sign", waits until the window is usable again, and answers the messages that it has shown.
    TTexts Sign();

    /// The same for a file, with that timestamp provider or none.
    TTexts Sign(const std::string& contentFile, const std::string& provider = {});

    /// The content that `openssl cms -verify` finds in the file, or else its complaint.
    std::string VerifiedContent(const std::string& fileName);

    /// The signed attributes of the last signer, as the verification report has them.
    std::unique_ptr<TXmlDoc> LastAttributes(const std::string& fileName) const;

    /// Waits for the next address that is handed to the desktop's opener.
    std::string NextOpened();

    std::string Text(signer::TText text) const { return signer::TMainTexts()[text]; }

    TScriptedPrompts Prompts;
    TCoreRuntime Core{SignerResources()};
    TSignatureEngine Signatures;
    TDownloadEngine Downloads;

    TTestPki Pki;
    TTestCertificate Root = Pki.NewRoot("Test Root");
    TTestCertificate Ana = Pki.NewSigner("Ana", Root);
    std::string AnaFile = Pki.InstallPersonal(Ana);

    std::unique_ptr<signer::TFrmMain> Form;

private:
    std::size_t FOpenedCount = 0;
};
