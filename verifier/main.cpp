// verify [FILE | /register | /unregister]

#include <QApplication>

#include "core/TCoreRuntime.h"
#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "platform/system/Folders.h"
#include "resources/VerifierResources.h"
#include "signature/TSignatureEngine.h"
#include "verifier/FormMain/Registration.h"
#include "verifier/FormMain/TFrmMain.h"
#include "widgets/Application.h"
#include "widgets/FormGetAuthentication.h"
#include "widgets/Startup.h"
#include "widgets/TDialogPrompts.h"
#include "widgets/UnitOrbexClient.h"

namespace {

int RunWindow(const std::string& fileName) {
    UseOwnStyle();
    TDialogPrompts prompts;
    TDownloadEngine downloads;
    UseLoginDialog(downloads);

    verifier::TFrmMain form;
    form.Start(fileName);
    return form.isVisible() ? QApplication::exec() : 0;  // it may have been told to quit while it started
}

}  // namespace

int main(int argc, char** argv) {
    const std::string parameter = argc > 1 ? argv[1] : "";
    const bool unregister = SameText(parameter, "/unregister");
    const bool isSwitch = unregister || SameText(parameter, "/register");

    // The switches work without a display.
    const std::unique_ptr<QCoreApplication> application =
        isSwitch ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QApplication>(argc, argv);
    TCoreRuntime core(VerifierResources());
    TSignatureEngine signatures;

    verifier::SelectResourcesAndRegister(ProgramFolder());
    if (unregister) {
        UpdaterRemoveChannel(ResourceChannel);
    }
    return isSwitch ? 0 : RunWindow(parameter);
}
