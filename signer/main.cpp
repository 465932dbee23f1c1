#include <QApplication>

#include "components/TSuperFormComponents.h"
#include "core/TCoreRuntime.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "net/UnitBroker/TConnectionCenter.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "platform/system/Folders.h"
#include "resources/SignerResources.h"
#include "signature/TSignatureEngine.h"
#include "signer/FormMain/TFrmMain.h"
#include "superform/TSuperFormEngine.h"
#include "widgets/Application.h"
#include "widgets/FormGetAuthentication.h"
#include "widgets/Startup.h"
#include "widgets/TDialogPrompts.h"

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    UseOwnStyle();
    TDialogPrompts prompts;
    TCoreRuntime core(SignerResources());
    TSignatureEngine signatures;
    TConnectionCenter connections;
    TDownloadEngine downloads;
    UseLoginDialog(downloads);
    TSuperFormEngine forms;
    TSuperFormComponents components(forms);

    SelectLanguage(ProgramFolder());
    SelectOverrideFolder(ProgramFolder());
    ResourceCenter().SetShippedFolder(ProgramFolder() + "superform");
    signer::TFrmMain form;
    return form.isVisible() ? QApplication::exec() : 0;  // it may have been told to quit while it started
}
