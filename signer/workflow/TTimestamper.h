#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <QTimer>

#include "net/UnitBrokerNET.h"
#include "signer/workflow/TMainTexts.h"

class TTimestampClient;

namespace signer {

/// The client of the suite's own service, which is connected only while a request is pending.
class TSignerNET final : public TConnectionClientNET {
public:
    TSignerNET() { SetService("SignerNET", false); }
};

/// Has a new signature timestamped, by the broker service or by an authority, one at a time. It holds the signature
/// meanwhile, as hexadecimal DER, and always gives it back: with a token that stamps it, or else as it was.
class TTimestamper {
public:
    /// The texts outlive it.
    explicit TTimestamper(const TMainTexts& texts);
    ~TTimestamper();

    /// Each state of the connection to the broker service, such as "Connecting".
    std::function<void(const std::string& status)> OnStatus;

    /// Ends each request, once. The message is for the user, and may be empty after a success. It comes straight from
    /// the event loop, when the connections are done with, so the handler may open a dialog.
    std::function<void(std::string signature, const std::string& message)> OnDone;

    void RequestBrokerTimestamp(std::string signature);
    void RequestAuthorityTimestamp(std::string_view address, std::string signature);

    /// Ends a request that is under way, with `OnDone` before this returns.
    void GiveUp();

private:
    void BrokerResponse(const TXmlDoc* data, const TXmlDoc* response);
    void HandleTimestampResponse(const TXmlDoc& response);
    void AuthorityTimestampDone(const TTimestampClient& client);
    std::string BrokerFailureText(std::string_view status) const;
    void Finish(std::string message);
    void ReportDone();

    const TMainTexts& FTexts;
    std::string FSignature;
    std::string FMessage;
    QTimer FDoneTimer;
    TTask FBrokerDeadline;
    TSignerNET FSignerNET;
    std::unique_ptr<TTimestampClient> FTimestampClient;
};

}  // namespace signer
