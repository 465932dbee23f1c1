#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/system/TBusConnection.h"

/// A flag, a text, or the address of a text that the server may change. Texts are UTF-8.
using TAutomationArgument = std::variant<bool, std::string, std::string*>;

/// An object that another program serves on the session bus, called by method name.
///
/// Its ProgID is both the bus name and the interface. Each object has a connection of its own, so the server sees its
/// release as a caller leaving the bus.
class TAutomationObject {
public:
    /// Has the bus start the server when it is not running. None when there is no bus, the ProgID is malformed or
    /// unknown, or the server does not answer. The patience bounds this wait and that of each call.
    static std::unique_ptr<TAutomationObject> Create(std::string_view progId,
                                                     std::chrono::milliseconds patience = std::chrono::seconds(25));

    /// Waits for the answer without turning the event loop, and gives the result as text: "1" or "0" for a flag, empty
    /// when the method has no result. The texts passed by reference receive the values that follow the result.
    /// None, with the arguments unchanged, when the call fails.
    std::optional<std::string> Call(std::string_view method,
                                    const std::vector<TAutomationArgument>& arguments = {}) const;

private:
    TAutomationObject(std::string_view progId, std::chrono::milliseconds patience);

    TBusConnection FConnection;
    std::string FProgId;
    std::chrono::milliseconds FPatience;
};

/// Where the object lies on its server: "/mvORBEX/Manager" for "mvORBEX.Manager".
std::string AutomationObjectPath(std::string_view progId);
