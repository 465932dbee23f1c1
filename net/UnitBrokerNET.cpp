#include "net/UnitBrokerNET.h"

#include <algorithm>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/UniqueId.h"
#include "core/UnitVersion.h"
#include "net/UnitBroker/TConnectionClient.h"

namespace {

constexpr std::string_view ActiveStatus = "Active";

std::string IdentifyText(const std::string& terminalType) {
    TXmlDoc identify("Identify");
    TXmlDoc& terminal = identify.AddChild("Terminal");
    terminal.SetAttributeText("Type", terminalType);
    terminal.SetAttributeText("Version", ProgramVersionText("%i%i%d%i"));
    TXmlDoc& protocol = identify.AddChild("Protocol");
    protocol.SetAttributeText("Family", "NortapTerminalNET");
    protocol.SetAttributeText("ID", "Nortap TerminalNET v1 Protocol");
    return identify.SaveToString();
}

std::unique_ptr<TXmlDoc> CopyOf(const TXmlDoc* source) {
    if (!source) {
        return nullptr;
    }
    auto copy = std::make_unique<TXmlDoc>();
    copy->CopyFrom(*source);
    return copy;
}

}  // namespace

TConnectionClientNET::TConnectionClientNET() : FCloseIfIdle("TerminalClose", [this] { Close(true); }) {
    FNortapNET.TryLoadFromString(ResourceCenter().GetText("NortapNET"));
}

TConnectionClientNET::~TConnectionClientNET() = default;

void TConnectionClientNET::SetService(std::string name, bool fullTime) {
    const std::weak_ptr<void> life = FLife.Watch();
    Close(false);
    if (life.expired()) {
        return;
    }
    FService = std::move(name);
    FFullTime = fullTime;
    if (fullTime) {
        Open(true);
    }
}

void TConnectionClientNET::Request(TXmlDoc& message, const TXmlDoc* data) {
    TXmlDoc& id = message.Attribute("ID");
    if (id.Text().empty()) {
        id.SetText(NewUniqueId(TIdForm::Time));
    }
    const auto namesake = FindPending(id.Text());
    TPendingRequest& entry = namesake == FPending.end() ? FPending.emplace_back() : *namesake;
    entry = {id.Text(), message.SaveToString(), CopyOf(data)};
    Flush();
}

void TConnectionClientNET::Open(bool force) {
    if (FClient && FClient->State() != TConnectionState::Disconnected && !force) {
        return;
    }
    // No response will come for what an earlier connection took along.
    FClient.reset();
    if (!FailPending(true)) {
        return;
    }
    FClient = NewClient();
    const TXmlDoc& service = FNortapNET.Item("Services").ChildNamed(FService);
    FClient->Connect(service.PeekAttributeText("Host"), service.PeekAttribute("Port").GetAsInteger(),
                     service.PeekAttributeText("Key"));
}

std::unique_ptr<TConnectionClient> TConnectionClientNET::NewClient() {
    auto client = std::make_unique<TConnectionClient>();
    client->Security = TConnectionSecurity::Secure;
    client->OnStateChange = [this](TConnectionClient& sender, TConnectionState) { ClientStateChanged(sender.State()); };
    client->OnMessage = [this](TConnectionClient&, const std::string& text) {
        ClientMessage(text);
        return true;
    };
    client->OnDelivery = [](TConnectionClient&, const std::string&, bool& keep, bool) { keep = false; };
    return client;
}

void TConnectionClientNET::Close(bool ifIdle) {
    if ((ifIdle && (FFullTime || !IsIdle())) || !FailPending()) {
        return;
    }
    if (const std::unique_ptr<TConnectionClient> client = std::move(FClient)) {
        client->Disconnect();
    }
}

bool TConnectionClientNET::SetStatus(std::string_view text) {
    FStatus = text;
    return FLife.Fire(OnStatus, *this);
}

bool TConnectionClientNET::IsActive() const {
    return FStatus == ActiveStatus;
}

void TConnectionClientNET::Flush() {
    if (!IsActive() || !FClient) {
        Open(false);
        return;
    }
    for (TPendingRequest& request : FPending) {
        if (!std::exchange(request.Sent, true)) {
            FClient->Send({}, std::move(request.Message));
        }
    }
}

/// Requests are taken out before any event, as a handler may well make a new one, which is for the next connection.
void TConnectionClientNET::ClientStateChanged(TConnectionState state) {
    TRequests lost;
    if (state == TConnectionState::Connected) {
        FClient->Send({}, IdentifyText(FNortapNET.PeekAttributeText("Terminal")));
    } else if (state == TConnectionState::Disconnected) {
        lost.swap(FPending);
    }
    if (SetStatus(NameOf(state))) {
        ReportFailed(lost);
    }
}

void TConnectionClientNET::ClientMessage(const std::string& text) {
    TXmlDoc message;
    if (!message.TryLoadFromString(text)) {
        return;
    }
    const bool isSession = message.Name() == "Session";
    if (isSession && message.PeekAttributeText("Status") == "OK") {
        Activate();
    } else if (isSession || !IsActive()) {
        FClient->Disconnect();
    } else if (message.Name() == "Response") {
        TakeResponse(message);
    }
}

void TConnectionClientNET::Activate() {
    if (SetStatus(ActiveStatus) && IsActive()) {
        Flush();
    }
}

/// The connection is closed by a task, so that the response is still acknowledged.
void TConnectionClientNET::TakeResponse(const TXmlDoc& response) {
    std::unique_ptr<TXmlDoc> data;
    if (const auto request = FindPending(response.PeekAttributeText("ID")); request != FPending.end()) {
        data = std::move(request->Data);
        FPending.erase(request);
    }
    FCloseIfIdle.Start();
    FLife.Fire(OnResponse, *this, data.get(), true, &response);
}

TConnectionClientNET::TRequests::iterator TConnectionClientNET::FindPending(std::string_view id) {
    return std::ranges::find_if(FPending, [id](const TPendingRequest& request) { return SameText(request.ID, id); });
}

bool TConnectionClientNET::FailPending(bool onlySent) {
    TRequests failed;
    for (TPendingRequest& request : std::exchange(FPending, {})) {
        (request.Sent || !onlySent ? failed : FPending).push_back(std::move(request));
    }
    return ReportFailed(failed);
}

bool TConnectionClientNET::ReportFailed(const TRequests& requests) {
    return std::ranges::all_of(requests, [this](const TPendingRequest& request) {
        return !request.Data || FLife.Fire(OnResponse, *this, request.Data.get(), false, nullptr);
    });
}
