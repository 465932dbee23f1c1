#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/Commands.h"
#include "tests/support/TTestPki.h"

/// timestamp_authority.py, which signs with a certificate from `TTestPki::NewTimestamper`.
class TTimestampAuthority {
public:
    explicit TTimestampAuthority(const TTestCertificate& certificate);

    /// Beside its own policy, it grants this one.
    static constexpr const char* OtherPolicy = "1.3.6.1.4.1.32473.9.2";

    const std::string& Url() const { return FUrl; }

    /// "127.0.0.1:port".
    const std::string& TcpAddress() const { return FTcpAddress; }

private:
    TBackgroundProcess FProcess;
    std::string FUrl;
    std::string FTcpAddress;
};

struct TBrokerServiceOptions {
    std::optional<TTestCertificate> Timestamper;  ///< needed for "GetTimestamp"
    std::string Fault;                            ///< one of those that broker_service.py lists
    std::string Status = "OK";                    ///< of each response
    std::string Message;                          ///< likewise
    std::string Mode = "Required";
    std::string Ciphers = "AES128CBC,AES256OFB,DES3ECB";
};

/// broker_service.py, with keys of its own making.
class TBrokerService {
public:
    explicit TBrokerService(const TBrokerServiceOptions& options = {});

    int Port() const { return FPort; }

    /// Its public identity key, as base64.
    const std::string& Key() const { return FKey; }

    /// Points "SignerNET" at this service, in every language, for a resource centre with that override folder.
    void WriteOverride(const std::string& folder) const;

    /// "connected", "closed", and each message that it got on one line, behind its protection: "Session <ping/>".
    std::vector<std::string> Log() const;

private:
    std::string FLogFile;
    TBackgroundProcess FProcess;
    int FPort;
    std::string FKey;
};
