#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

// The server's side of TAutomationObject.

/// A flag, or a text in UTF-8.
using TAutomationValue = std::variant<bool, std::string>;
using TAutomationValues = std::vector<TAutomationValue>;

struct TAutomationMethod {
    std::string Name;
    std::string Signature;  ///< "b" or "s" for each argument; a call with any others is refused

    /// Answers the result, if there is one, and then the arguments that are passed by reference. What it raises reaches
    /// the client as an error.
    std::function<TAutomationValues(const TAutomationValues& arguments)> Run;
};

struct TAutomationClass {
    std::string ProgId;
    std::string TypeLibrary;  ///< the `interface` element of the introspection data
    std::vector<TAutomationMethod> Methods;
};

/// Serves the class on the session bus, one call at a time on this thread, until all who have called have left the bus.
/// Also returns when nobody calls for some seconds, when the bus goes away, and at once when another process serves the
/// class. False when there is no bus.
///
/// No call is lost in the end: it is either answered here, or has the bus start the server anew. So the class must keep
/// nothing in memory from one call to the next.
bool ServeClients(const TAutomationClass& served);
