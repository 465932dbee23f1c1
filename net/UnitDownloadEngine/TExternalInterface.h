#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TJobItem;

enum class TJobStatus {
    None = -1,
    Idle = 0,
    Queued = 1,
    Downloading = 2,
    Completed = 3,
    Failed = 4,
    Removed = 99,  ///< only told to `NotifyJobStatus`, of a job that leaves the manager's list
};

/// The hooks through which the engine reaches its host. The engine's settings, the job list and every job's options and
/// progress are keys in the host's store, whose section and key names have to match in any letter case.
struct TExternalInterface {
    using TName = std::string_view;

    /// Gets every trace line. None holds a password.
    std::function<void(std::string_view text)> Log = [](std::string_view) {};

    /// A name that no section has yet.
    std::function<std::string()> NewSection;

    std::function<void(TName section, TName key)> DeleteKey;
    std::function<void(TName section)> EraseSection;
    std::function<bool(TName section, TName key, bool byDefault)> ReadBool;
    std::function<void(TName section, TName key, bool value)> WriteBool;
    std::function<std::string(TName section, TName key, std::string_view byDefault)> ReadString;
    std::function<void(TName section, TName key, std::string_view value)> WriteString;
    std::function<std::int32_t(TName section, TName key, std::int32_t byDefault)> ReadInteger;
    std::function<void(TName section, TName key, std::int32_t value)> WriteInteger;

    /// The translation of a message key; empty when there is none.
    std::function<std::string(TName key)> GetMessageText = EngineMessageText;

    /// Called just before a job without "AvoidNotify" changes its status.
    std::function<void(TJobStatus newStatus, TJobItem& job)> NotifyJobStatus = EngineNotifyJobStatus;

    /// Where the side files of jobs go, with its trailing slash. Empty means the per-user download folder.
    std::string WorkFolder;

    static std::string EngineMessageText(TName /*key*/) { return {}; }
    static void EngineNotifyJobStatus(TJobStatus /*newStatus*/, TJobItem& /*job*/) {}
};

/// The name under which a store keeps a section: every backslash and colon becomes a full stop.
std::string EngineSectionName(std::string_view section);
