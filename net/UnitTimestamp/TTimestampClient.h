#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/UnitTaskCenter/TTask.h"
#include "core/UnitTree/TTree.h"
#include "net/TClientSocket.h"
#include "net/TLifeSign.h"
#include "net/UnitTimestamp/Tokens.h"

class TWebClient;

/// Asks an RFC 3161 authority for a timestamp token, over HTTP or plain TCP. DER is hexadecimal.
///
/// Build a request, then `Send` it. A caller may keep data of its own in the client's attributes and children.
class TTimestampClient : public TTree {
public:
    TTimestampClient();
    ~TTimestampClient() override;

    std::string PolicyOid;  ///< asked for when it is not empty
    bool UseNonce = false;

    /// Ends every `Send`, once, and never before `Send` has returned. The handler may free the client.
    std::function<void(TTimestampClient& sender)> OnDone;

    /// Builds the request for the signature of the first signer. False, and no request, when there is no such signature
    /// or digest.
    bool RequestForSignedData(std::string_view signedDataHex, std::string_view hashOid);

    void BuildRequest(std::string_view hashOid, std::string_view hashHex);

    /// Takes an "http://" address, or a host with an optional port (318); any other scheme fails. A request under way
    /// is given up.
    void Send(std::string_view address);

    /// The TimeStampReq in its TCP frame.
    const std::string& Request() const { return FRequest; }

    /// The token, which has passed `TokenAnswers`; empty after any failure.
    const std::string& Response() const { return FResponse; }

    /// The nonce of the request, when it has one.
    std::optional<std::int64_t> Nonce() const { return FQuery.Nonce; }

private:
    void SendOverHttp(std::string_view url);
    void SendOverTcp(std::string_view address);
    void ReceiveTcp(std::string_view hex);
    void Watch();
    void FinishTcp();
    void WebDone();
    void Finish(std::string_view timeStampResp);
    void Stop();

    TTimestampQuery FQuery;
    std::string FRequest;
    std::string FReceived;  ///< what has come over TCP so far
    std::string FResponse;
    std::uint32_t FSendTick = 0;
    TClientSocket FSocket;
    std::unique_ptr<TWebClient> FWebClient;
    TTask FWatch;
    TLifeSign FLife;
};
