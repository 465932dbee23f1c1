#include "superform/UnitSlot.h"

#include "core/UnitTaskCenter/TTask.h"
#include "core/UnitUtils/Unicode.h"
#include "platform/system/TAutomationObject.h"
#include "superform/FormPromptHandles.h"

using namespace std::chrono_literals;

namespace {

constexpr std::string_view ProgId = "Dravo.Plug";

}  // namespace

TSlotPlug::TSlotPlug(const std::string& name) : FServer(TAutomationObject::Create(ProgId)) {
    if (!name.empty()) {
        Register(name);
    }
}

TSlotPlug::~TSlotPlug() {
    try {
        Unregister();
    } catch (const EExchangeError&) {
        // A server that has gone needs no farewell.
    }
}

void TSlotPlug::Register(const std::string& name) {
    if (!FServer) {
        return;
    }
    FSlotId = Call("Register", {name});
    FExchangeTimer = std::make_unique<TTask>(
        "ExchangeTimer", [this] { Poll(); }, TTaskOptions{.Delay = 1s, .Loop = true, .Start = true});
}

void TSlotPlug::Unregister() {
    if (!FSlotId.empty()) {
        FExchangeTimer.reset();
        Call("Unregister", {std::exchange(FSlotId, {})});
    }
}

std::string TSlotPlug::ListHandles() const {
    return Call("ListHandles");
}

void TSlotPlug::Send(std::string target, std::string_view data, QWidget* owner) const {
    if (FServer && target.empty()) {
        target = PromptExchangeTarget(FSlotId, std::bind_front(&TSlotPlug::ListHandles, this), owner);
    }
    if (!target.empty()) {
        Call("Send", {target, std::string(data)});
    }
}

std::string TSlotPlug::Check() const {
    return Call("Check", {FSlotId});
}

std::string TSlotPlug::Call(std::string_view method, std::vector<std::string> arguments) const {
    if (!FServer) {
        return {};
    }
    std::vector<TAutomationArgument> references;
    for (std::string& argument : arguments) {
        argument = ToUtf8(argument);
        references.emplace_back(&argument);
    }
    if (std::optional<std::string> result = FServer->Call(method, references)) {
        return std::move(*result);
    }
    throw EExchangeError(std::string(ProgId) + ": the call of " + std::string(method) + " has failed");
}

void TSlotPlug::Poll() {
    // A copy, as the handler may free the slot.
    if (const auto onData = OnData) {
        if (const std::string data = Check(); !data.empty()) {
            onData(*this, data);
        }
    }
}
