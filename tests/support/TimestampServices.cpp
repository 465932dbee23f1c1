#include "tests/support/TimestampServices.h"

#include <stdexcept>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/TextFiles.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "tests/support/TSandbox.h"

namespace {

TCommand PeerCommand(const std::string& script, const std::optional<TTestCertificate>& timestamper,
                     TCommand arguments = {}) {
    arguments.insert(arguments.begin(), {"/usr/bin/python3", "-B", SourceFile("tests/support/" + script)});
    if (timestamper) {
        arguments.insert(arguments.end(), {"--certificate", timestamper->File, "--key", timestamper->KeyFile, "--chain",
                                           timestamper->IssuersFile});
    }
    return arguments;
}

}  // namespace

TTimestampAuthority::TTimestampAuthority(const TTestCertificate& certificate)
    : FProcess(PeerCommand("timestamp_authority.py", certificate)),
      FUrl(FProcess.ReadLine()),
      FTcpAddress(FProcess.ReadLine()) {}

TBrokerService::TBrokerService(const TBrokerServiceOptions& options)
    : FLogFile(NewTempFileName(".log")),
      FProcess(PeerCommand("broker_service.py", options.Timestamper,
                           {"--log", FLogFile, "--ciphers", options.Ciphers, "--mode", options.Mode, "--status",
                            options.Status, "--message", options.Message, "--fault", options.Fault})),
      FPort(std::stoi(FProcess.ReadLine())),
      FKey(FProcess.ReadLine()) {}

void TBrokerService::WriteOverride(const std::string& folder) const {
    TXmlDoc services("NortapNET");
    services.SetAttributeText("Terminal", "VizuRezadovIdiredu");
    TXmlDoc& signer = services.Item("Services\\SignerNET");
    signer.SetAttributeText("Host", "127.0.0.1");
    signer.Attribute("Port").SetAsInteger(FPort);
    signer.SetAttributeText("Key", FKey);
    for (const char* name : {"PT_TXT_NORTAPNET.res", "EG_TXT_NORTAPNET.res"}) {
        if (!CreateFolders(folder) || !services.SaveToFile(WithTrailingSlash(folder) + name)) {
            throw std::runtime_error("cannot write into " + folder);
        }
    }
}

std::vector<std::string> TBrokerService::Log() const {
    const std::string log = ReadFile(FLogFile).value_or("");
    const std::vector<std::string_view> lines = SplitList(log, "\n");
    return {lines.begin(), lines.end()};
}
