#include "updater/TDetachedPrompts.h"

#include <iostream>

#include "platform/system/Folders.h"
#include "platform/system/Processes.h"
#include "updater/FormMain.h"

namespace updater {

TMessageButton TDetachedPrompts::ShowMessage(const std::string& text, TMessageKind kind, const TMessageOptions&) {
    std::cerr << Title << ": " << text << '\n';
    StartProcess(ProgramFolder() + "mvMessage", {Title, text, std::to_string(static_cast<int>(kind))});
    return TMessageButton::Ok;
}

}  // namespace updater
