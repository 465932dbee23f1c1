#include "widgets/Startup.h"

#include <chrono>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/TextFiles.h"
#include "widgets/Application.h"
#include "widgets/UnitOrbexClient.h"

namespace {

constexpr std::string_view DefaultLanguage = "pt";

/// A window that opens minimised, or on another desktop, is not exposed until the user goes to it.
constexpr std::chrono::milliseconds ExposurePatience(500);

void UseLanguage(std::string_view code) {
    ResourceCenter().SetLanguage(std::string(code));
    SetStandardTextsLanguage(code);
}

}  // namespace

void SelectLanguage(const std::string& programFolder) {
    const std::string file = ReadTextFile(programFolder + "Language.cfg").value_or("");
    const std::string_view code = Trim(file);
    UseLanguage(code.empty() ? DefaultLanguage : code);
}

void SelectOverrideFolder(const std::string& programFolder) {
    ResourceCenter().SetFolder(UpdaterGetDirectory(ResourceChannel).value_or(programFolder));
    if (ResourceCenter().GetText("Main").empty()) {
        UseLanguage(DefaultLanguage);
    }
}

/// Qt paints a window as part of hearing that it is exposed.
void ShowAndPaint(QWidget& window) {
    window.show();
    QTimer patience;
    patience.setSingleShot(true);
    patience.start(ExposurePatience);
    while (patience.isActive() && window.isVisible() && !window.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    }
}
