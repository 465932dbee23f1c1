#include "updater/ClassManager.h"

#include "platform/system/Folders.h"
#include "platform/system/ServerRegistration.h"
#include "updater/FormMain.h"

namespace updater {

namespace {

constexpr const char* ProgId = "mvORBEX.Manager";

constexpr const char* TypeLibrary = R"(  <interface name="mvORBEX.Manager">
    <annotation name="Morvanta.Library" value="mvORBEX"/>
    <annotation name="Morvanta.Library.Help" value="Morvanta ORBEX vs 1.00"/>
    <annotation name="Morvanta.Class" value="Manager"/>
    <annotation name="Morvanta.Class.Help" value="Manager Object"/>
    <annotation name="Morvanta.Interface" value="IManager"/>
    <annotation name="Morvanta.Interface.Help" value="Dispatch interface for Manager Object"/>
    <annotation name="Morvanta.Version" value="1.0"/>
    <annotation name="Morvanta.Locale" value="0x409"/>
    <method name="AddChannel">
      <annotation name="Morvanta.DispId" value="1"/>
      <arg name="AID" type="s" direction="in"/>
      <arg name="AData" type="s" direction="in"/>
    </method>
    <method name="RemoveChannel">
      <annotation name="Morvanta.DispId" value="2"/>
      <arg name="AID" type="s" direction="in"/>
    </method>
    <method name="CheckUpdates">
      <annotation name="Morvanta.DispId" value="3"/>
      <arg name="AForce" type="b" direction="in"/>
    </method>
    <method name="GetDirectory">
      <annotation name="Morvanta.DispId" value="4"/>
      <arg name="AID" type="s" direction="in"/>
      <arg name="ADirectory" type="s" direction="in"/>
      <arg name="AResult" type="b" direction="out"/>
      <arg name="ADirectory" type="s" direction="out"/>
    </method>
  </interface>
)";

const std::string& Text(const TAutomationValue& value) {
    return std::get<std::string>(value);
}

}  // namespace

bool TManager::Serve() const {
    return ServeClients({.ProgId = ProgId,
                         .TypeLibrary = TypeLibrary,
                         .Methods = {
                             {"AddChannel", "ss", std::bind_front(&TManager::AddChannel, this)},
                             {"RemoveChannel", "s", std::bind_front(&TManager::RemoveChannel, this)},
                             {"CheckUpdates", "b", std::bind_front(&TManager::CheckUpdates, this)},
                             {"GetDirectory", "ss", std::bind_front(&TManager::GetDirectory, this)},
                         }});
}

TAutomationValues TManager::AddChannel(const TAutomationValues& arguments) const {
    FForm.AddChannel(Text(arguments[0]), Text(arguments[1]));
    return {};
}

TAutomationValues TManager::RemoveChannel(const TAutomationValues& arguments) const {
    FForm.RemoveChannel(Text(arguments[0]));
    return {};
}

TAutomationValues TManager::CheckUpdates(const TAutomationValues& arguments) const {
    FForm.CheckUpdates(std::get<bool>(arguments[0]));
    return {};
}

TAutomationValues TManager::GetDirectory(const TAutomationValues& arguments) const {
    const std::optional<std::string> directory = FForm.GetDirectory(Text(arguments[0]));
    return {directory.has_value(), directory.value_or("")};
}

TFileResult RegisterManager() {
    return RegisterServer(ProgId, "Manager Object", ProgramFileName());
}

void UnregisterManager() {
    UnregisterServer(ProgId);
}

}  // namespace updater
