#include "net/UnitTimestamp/TTimestampClient.h"

#include <QtEndian>

#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/DateTime.h"
#include "core/UnitUtils/Strings.h"
#include "net/TWebClient.h"
#include "net/UnitBroker/ReceiveSocketHex.h"
#include "net/UnitDownloadEngine/Addresses.h"
#include "platform/system/Clock.h"
#include "platform/system/Random.h"
#include "signature/UnitAsn1/Nodes.h"

using namespace std::chrono_literals;

namespace {

constexpr int DefaultPort = 318;

/// A token with a long chain of certificates has some ten kilobytes.
constexpr std::size_t MaxAnswerSize = 1024 * 1024;

// A TCP frame is a 32-bit length, a flag byte, which that counts, and the message (RFC 3161, 3.3). Here, in
// hexadecimal.
constexpr std::size_t LengthDigits = 8;
constexpr std::size_t HeaderDigits = LengthDigits + 2;
constexpr std::string_view MessageFlag = "00";
constexpr std::string_view FinalReplyFlag = "05";

std::string FrameOf(std::string_view flag, std::string_view message) {
    std::string length(LengthDigits / 2, '\0');
    qToBigEndian(static_cast<quint32>((flag.size() + message.size()) / 2), length.data());
    return BytesToHex(length).append(flag).append(message);
}

std::string_view WithoutHeader(std::string_view frame) {
    return frame.substr(std::min(HeaderDigits, frame.size()));
}

/// Empty unless the frame is a whole answer, and no more.
std::string_view AnswerIn(std::string_view frame) {
    const std::string_view message = WithoutHeader(frame);
    return frame == FrameOf(MessageFlag, message) || frame == FrameOf(FinalReplyFlag, message) ? message : "";
}

bool IsHttp(std::string_view address) {
    return StartsWithText(address, "http://");
}

/// Any other scheme would be taken for the name of a host, and the request would go there.
bool IsUsable(std::string_view address) {
    return !HasControlCharacter(address) && (IsHttp(address) || SchemeOf(address).empty());
}

/// RFC 3161, 2.4.1.
std::string EncodeTimeStampReq(const TTimestampQuery& query, std::string_view policyOid) {
    TDerNode imprint = DerSequence(DerAlgorithm(query.HashOid), DerOctetString(query.HashHex));
    TDerNode policy = policyOid.empty() ? nullptr : DerOid(policyOid);
    TDerNode nonce = query.Nonce ? DerLeaf("INTEGER", std::to_string(*query.Nonce)) : nullptr;
    TDerNode certReq = DerLeaf("BOOLEAN", "1");
    return DerSequence(DerLeaf("INTEGER", "1"), std::move(imprint), std::move(policy), std::move(nonce),
                       std::move(certReq))
        ->SaveToDer();
}

/// The token follows the status, which says nothing that the token's presence does not.
std::string TokenIn(std::string_view timeStampResp) {
    const std::unique_ptr<TXmlDoc> answer = NewXmlDocFromDer(timeStampResp);
    return answer->ChildCount() >= 2 ? answer->Peek(1).SaveToDer() : "";
}

}  // namespace

TTimestampClient::TTimestampClient() : FWatch("TimestampWatch", [this] { Watch(); }) {
    FSocket.OnConnect = [this] { FSocket.Send(HexToBytes(FRequest)); };
    ReceiveSocketHex(FSocket, [this](std::string_view hex) { ReceiveTcp(hex); });
    FSocket.OnDisconnect = [this] { FinishTcp(); };
    FSocket.OnError = [this](TSocketError) { FinishTcp(); };
}

TTimestampClient::~TTimestampClient() = default;

bool TTimestampClient::RequestForSignedData(std::string_view signedDataHex, std::string_view hashOid) {
    const std::string digest = SignatureImprint(signedDataHex, 0, hashOid);
    if (digest.empty()) {
        FRequest.clear();
        return false;
    }
    BuildRequest(hashOid, digest);
    return true;
}

void TTimestampClient::BuildRequest(std::string_view hashOid, std::string_view hashHex) {
    FQuery = {std::string(hashOid), std::string(hashHex), UseNonce ? std::optional(Random64()) : std::nullopt};
    FRequest = FrameOf(MessageFlag, EncodeTimeStampReq(FQuery, PolicyOid));
}

void TTimestampClient::Send(std::string_view address) {
    Stop();
    FResponse.clear();
    FSendTick = TickCount();
    FWatch.RunEvery(1s);
    if (FRequest.empty() || !IsUsable(address)) {
        FWatch.RunOnce(0ms);
    } else if (IsHttp(address)) {
        SendOverHttp(address);
    } else {
        SendOverTcp(address);
    }
}

void TTimestampClient::SendOverHttp(std::string_view url) {
    FWebClient = std::make_unique<TWebClient>();
    FWebClient->MaxAnswerSize = MaxAnswerSize;
    FWebClient->OnDone = [this](TWebClient&) { WebDone(); };
    FWebClient->Post(url, "application/timestamp-query", WithoutHeader(FRequest));
}

void TTimestampClient::SendOverTcp(std::string_view address) {
    const auto [host, port] = SplitHostPort(address, DefaultPort);
    FSocket.Open(host, port);
}

void TTimestampClient::ReceiveTcp(std::string_view hex) {
    FReceived += hex;
    if (FReceived.size() > HeaderDigits + 2 * MaxAnswerSize) {
        Finish({});
    }
}

/// Ends a request for which no event will come: nothing was sent, or the authority is silent or takes too long.
void TTimestampClient::Watch() {
    const bool isUnderWay = FSocket.IsActive() || FWebClient;
    if (!isUnderWay || FSocket.IsSilent() || std::chrono::milliseconds(TicksSince(FSendTick)) >= ShortAnswerLimit) {
        FinishTcp();
    }
}

void TTimestampClient::FinishTcp() {
    Finish(AnswerIn(FReceived));
}

void TTimestampClient::WebDone() {
    Finish(FWebClient->GetResult(TEncoding::Hex).value_or(""));
}

void TTimestampClient::Finish(std::string_view timeStampResp) {
    const std::string token = TokenIn(timeStampResp);
    FResponse = TokenAnswers(token, FQuery) ? token : "";
    Stop();
    FLife.Fire(OnDone, *this);
}

void TTimestampClient::Stop() {
    FSocket.Close();
    FWebClient.reset();
    FWatch.Stop();
    FReceived.clear();
}
