#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QWidget;
class TAutomationObject;
class TTask;

/// The data-exchange server is there, but a call to it has failed.
class EExchangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The program's attachment point to the data-exchange server "Dravo.Plug" (docs/formats.md). Without that server it is
/// inert: every operation does nothing. With it, any may raise EExchangeError.
class TSlotPlug {
public:
    /// A slot that has a name registers under it.
    explicit TSlotPlug(const std::string& name = {});
    TSlotPlug(const TSlotPlug&) = delete;
    TSlotPlug& operator=(const TSlotPlug&) = delete;
    ~TSlotPlug();

    /// A text has come for this slot. While this is set, a registered slot asks for one every second.
    std::function<void(TSlotPlug& sender, const std::string& data)> OnData;

    /// The handle by which others reach the slot; empty while it is not registered.
    const std::string& SlotId() const { return FSlotId; }

    void Register(const std::string& name);
    void Unregister();

    /// The document text that lists the participants.
    std::string ListHandles() const;

    /// With an empty target the user picks one, in a dialog over `owner`, or cancels.
    void Send(std::string target, std::string_view data, QWidget* owner = nullptr) const;

    /// The next text that waits for this slot; empty when there is none.
    std::string Check() const;

private:
    std::string Call(std::string_view method, std::vector<std::string> arguments = {}) const;
    void Poll();

    std::unique_ptr<TAutomationObject> FServer;
    std::string FSlotId;
    std::unique_ptr<TTask> FExchangeTimer;
};
