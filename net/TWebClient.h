#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/UnitEncode/Encodings.h"
#include "core/UnitTree/TTree.h"

class TJobItem;

/// Sends one HTTP POST at a time through the download engine: one attempt, without redirects.
class TWebClient : public TTree {
public:
    TWebClient();
    ~TWebClient() override;

    /// Ends every post, and never from within `Post`. The handler may post again, or destroy the client.
    std::function<void(TWebClient& sender)> OnDone;

    /// A larger answer counts as a failure. 0 means no limit.
    std::int64_t MaxAnswerSize = 0;

    /// Starts the engine when it is not running, and abandons a post that is under way.
    void Post(std::string_view url, std::string_view contentType, std::string_view hexContent);

    /// The body of a 2xx answer, as it is or in an encoding. None after a failure, and anywhere but in `OnDone`.
    std::optional<std::string> GetResult(TEncoding code = TEncoding::Detect) const;

    bool IsBusy() const { return FBusy; }

private:
    void PrepareJob();
    void JobContentAvailable();
    void JobSucceeded();
    void JobFailed();
    void Done();

    std::unique_ptr<TJobItem> FJob;
    std::string FTempFileName;
    bool FBusy = false;
    bool FResultReady = false;
};
