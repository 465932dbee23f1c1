#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/UnitTaskCenter/TTask.h"
#include "core/UnitTree/TTree.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "net/TLifeSign.h"
#include "net/UnitBroker/States.h"

class TConnectionClient;

/// The client of the terminal protocol (docs/formats.md): sends request documents to one of the services that the
/// "NortapNET" resource names, over a secure broker connection that it opens and closes as needed.
///
/// An event may fire before the call that causes it has returned, and its handler may free the client.
class TConnectionClientNET : public TTree {
public:
    /// Reads the resource, so the resource centre must have its language and folder by now.
    TConnectionClientNET();
    ~TConnectionClientNET() override;

    std::function<void(TConnectionClientNET& sender)> OnStatus;

    /// Ends a request. `data` is the copy of what came with it: none when nothing did, or when the response names an
    /// unknown request. Without `success` there is no response, and a request without data is not reported.
    std::function<void(TConnectionClientNET& sender, const TXmlDoc* data, bool success, const TXmlDoc* response)>
        OnResponse;

    /// Closes, and chooses the service. A full-time one is connected at once, and stays so while nothing is pending.
    void SetService(std::string name, bool fullTime);

    /// Gives the message an "ID" when it has none, and sends it as soon as the session is active.
    void Request(TXmlDoc& message, const TXmlDoc* data = nullptr);

    /// Connects. A connection that is alive is replaced only by force.
    void Open(bool force);

    /// Fails what is pending, and disconnects. With `ifIdle`, only when nothing is pending and the service is not
    /// full-time.
    void Close(bool ifIdle);

    /// The name of the connection's state, such as "Connecting", or "Active" once the service has accepted the session.
    const std::string& Status() const { return FStatus; }
    bool IsActive() const;
    bool IsIdle() const { return FPending.empty(); }

private:
    struct TPendingRequest {
        std::string ID;
        std::string Message;
        std::unique_ptr<TXmlDoc> Data;
        bool Sent = false;
    };

    using TRequests = std::vector<TPendingRequest>;

    std::unique_ptr<TConnectionClient> NewClient();
    void Flush();
    void ClientStateChanged(TConnectionState state);
    void ClientMessage(const std::string& text);
    void Activate();
    void TakeResponse(const TXmlDoc& response);
    TRequests::iterator FindPending(std::string_view id);

    // False when the client has not survived the events.
    bool SetStatus(std::string_view text);
    bool FailPending(bool onlySent = false);
    bool ReportFailed(const TRequests& requests);

    TXmlDoc FNortapNET;
    std::string FService;
    bool FFullTime = false;
    TRequests FPending;
    std::unique_ptr<TConnectionClient> FClient;
    std::string FStatus;
    TTask FCloseIfIdle;
    TLifeSign FLife;
};
