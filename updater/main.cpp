// ORBEX [/force | /RegServer | /UnregServer | /Embedding]

#include <QCoreApplication>

#include "updater/ClassManager.h"
#include "updater/CommandLine.h"
#include "updater/FormMain.h"
#include "updater/TDetachedPrompts.h"

namespace updater {
namespace {

bool Run(const TCommandLine& commandLine) {
    const TStartMode mode = commandLine.StartMode();
    if (mode == TStartMode::Unregister) {
        UnregisterManager();
        return true;
    }
    const TFileResult registered = RegisterManager();
    if (mode == TStartMode::Register) {
        ShowMessageBox(registered ? "" : "The updater cannot be registered: " + registered.Reason(),
                       TMessageKind::Warning);
        return static_cast<bool>(registered);
    }

    TFrmMain form;
    if (mode == TStartMode::Automation) {
        return TManager(form).Serve();
    }
    form.RunStandalone(commandLine.HasCommandLineSwitch(ForceSwitch));
    return true;
}

}  // namespace
}  // namespace updater

int main(int argc, char** argv) {
    const updater::TCommandLine commandLine({argv + 1, argv + argc});
    const QCoreApplication application(argc, argv);
    updater::TDetachedPrompts prompts;
    return updater::Run(commandLine) ? 0 : 1;
}
