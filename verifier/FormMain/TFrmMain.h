#pragma once

#include <memory>
#include <string>

#include <QTimer>
#include <QWidget>

#include "platform/system/Prompts.h"
#include "platform/system/TMessageListener.h"
#include "verifier/FormMain/TMainControls.h"
#include "verifier/FormMain/UnitVirtualListXML.h"
#include "verifier/workflow/TResourceUpdate.h"
#include "verifier/workflow/TSignedFile.h"
#include "verifier/workflow/TWorkspace.h"

namespace verifier {

/// The verifier's window, which holds one signed file at a time.
class TFrmMain final : public QWidget, private TMainControls {
public:
    explicit TFrmMain(TMainTexts texts = {});

    /// Shows the window and opens that file, or else asks for one.
    void Start(const std::string& fileName);

    void OpenSignedFile(const std::string& path);

private:
    void SetUpWindow();
    void ConnectControls();
    void AppMessage();
    void cmdHelpClick();

    void actOpenExecute();
    void actSaveExecute();
    void actExtractContentExecute();
    void actUpdateResourcesExecute();
    void FinishUpdate();

    void SetTitle(const std::string& title);
    bool VerifyAndShowReport();
    void ShowFile();
    void ShowReportList(std::unique_ptr<TXmlDoc> list);
    void SetBusy(bool busy);

    std::optional<std::string> AskToSave(TText title, TText filter, TText extension, std::string fileName);
    void ReportWriting(const std::string& path, const TFileResult& result);
    TMessageButton Tell(const std::string& text, TMessageKind kind = TMessageKind::Information);

    // They end in reverse order: a run before its file and its workspace.
    TMainTexts FTexts;
    std::string FTitle;
    TWorkspace FWorkspace;
    TVirtualListXMLManager FReportItems;
    std::unique_ptr<TSignedFile> FFile;
    std::unique_ptr<TResourceUpdate> FUpdate;
    QTimer FUpdateEnd{this};
    TMessageListener FQuitMessage;
};

}  // namespace verifier
