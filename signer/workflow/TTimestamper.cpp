#include "signer/workflow/TTimestamper.h"

#include <utility>

#include "core/UnitUtils/UniqueId.h"
#include "net/UnitTimestamp/TTimestampClient.h"
#include "net/UnitTimestamp/Tokens.h"
#include "signature/UnitOID.h"
#include "signature/cms/Merge.h"

namespace signer {
namespace {

constexpr const char* TimestampType = "Timestamp";

/// The connection expires only in silence, so it alone would wait for ever on a service that pings and never answers.
constexpr std::chrono::minutes BrokerPatience(2);

/// The service gets to see the signature, but not the document.
std::string DetachedBase64(std::string_view signature) {
    const std::unique_ptr<TXmlDoc> tree = NewXmlDocFromDer(signature);
    DetachSignedContent(*tree);
    return RecodeText(tree->SaveToDer(), TEncoding::Hex, TEncoding::Base64);
}

std::string TokenOf(const TXmlDoc& response) {
    const std::optional<std::string> bytes = TryDecodeText(response.Peek("Timestamp").Text(), TEncoding::Base64);
    return EncodeString(bytes.value_or(""), TEncoding::Hex);
}

}  // namespace

TTimestamper::TTimestamper(const TMainTexts& texts)
    : FTexts(texts), FBrokerDeadline("TimestampDeadline", [this] { FSignerNET.Close(false); }) {
    FDoneTimer.setSingleShot(true);
    QObject::connect(&FDoneTimer, &QTimer::timeout, [this] { ReportDone(); });
    FSignerNET.OnStatus = [this](TConnectionClientNET& sender) {
        if (OnStatus) {
            OnStatus(sender.Status());
        }
    };
    FSignerNET.OnResponse = [this](TConnectionClientNET&, const TXmlDoc* data, bool, const TXmlDoc* response) {
        BrokerResponse(data, response);
    };
}

TTimestamper::~TTimestamper() = default;

void TTimestamper::RequestBrokerTimestamp(std::string signature) {
    FSignature = std::move(signature);
    TXmlDoc request("Request");
    request.SetAttributeText("ID", NewUniqueId(TIdForm::Time));
    request.Item("GetTimestamp\\Signature").SetText(DetachedBase64(FSignature));
    TXmlDoc data("Data");
    data.SetAttributeText("Type", TimestampType);
    FBrokerDeadline.RunOnce(BrokerPatience);
    FSignerNET.Request(request, &data);
}

void TTimestamper::BrokerResponse(const TXmlDoc* data, const TXmlDoc* response) {
    if (!data || data->PeekAttributeText("Type") != TimestampType) {
        return;
    }
    if (response) {
        HandleTimestampResponse(*response);
    } else {
        Finish(BrokerFailureText(""));
    }
}

void TTimestamper::HandleTimestampResponse(const TXmlDoc& response) {
    const std::string& status = response.PeekAttributeText("Status");
    const std::string& message = response.PeekAttributeText("Message");
    if (status != "OK") {
        Finish(message.empty() ? BrokerFailureText(status) : message);
        return;
    }
    // The service's "OK", and a message that goes with it, count only when the token bears them out.
    const std::string token = TokenOf(response);
    const bool stamped = TokenStampsSignedData(token, FSignature) && AddTimestampTokenToDer(FSignature, token);
    Finish(stamped ? message : BrokerFailureText("Failed"));
}

std::string TTimestamper::BrokerFailureText(std::string_view status) const {
    const std::string text = FTexts[std::string("nmSign").append(status)];
    return text.empty() ? FTexts["nmSignFailed"] : text;
}

void TTimestamper::RequestAuthorityTimestamp(std::string_view address, std::string signature) {
    FSignature = std::move(signature);
    FTimestampClient = std::make_unique<TTimestampClient>();
    FTimestampClient->OnDone = std::bind_front(&TTimestamper::AuthorityTimestampDone, this);
    FTimestampClient->RequestForSignedData(FSignature, OidSha1);
    FTimestampClient->Send(address);
}

void TTimestamper::AuthorityTimestampDone(const TTimestampClient& client) {
    const bool stamped = !client.Response().empty() && AddTimestampTokenToDer(FSignature, client.Response());
    Finish(stamped ? "" : FTexts[TText::AuthorityFailed]);
}

void TTimestamper::GiveUp() {
    if (FSignature.empty()) {
        return;
    }
    if (!FDoneTimer.isActive()) {
        FTimestampClient.reset();
        FSignerNET.Close(false);
        Finish(FTexts["nmSignFailed"]);
    }
    FDoneTimer.stop();
    ReportDone();
}

void TTimestamper::Finish(std::string message) {
    FMessage = std::move(message);
    FBrokerDeadline.Stop();
    FDoneTimer.start(0);
}

void TTimestamper::ReportDone() {
    std::string signature = std::exchange(FSignature, {});
    if (OnDone) {
        OnDone(std::move(signature), std::exchange(FMessage, {}));
    }
}

}  // namespace signer
