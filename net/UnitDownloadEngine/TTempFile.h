#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/TFileHandle.h"

/// The file in which a download grows beside its target. It stays on the disk when the object ends, to be resumed.
///
/// Whatever the system refuses raises EDownloadError.
class TTempFile {
public:
    static std::string NameFor(const std::string& target) { return target + "._"; }

    /// None when there is no such file, or it cannot be opened.
    static std::unique_ptr<TTempFile> Reuse(const std::string& target);

    static std::unique_ptr<TTempFile> Create(const std::string& target);

    TTempFile(std::string target, TFileHandle file) : FTarget(std::move(target)), FFile(std::move(file)) {}

    std::string Name() const { return NameFor(FTarget); }

    // Two ways to give the file its size at once.
    void FillWithBlanks(std::int64_t size);
    void Resize(std::int64_t size);

    /// Does nothing to a file that is no longer.
    void CutTo(std::int64_t size);

    void Write(std::int64_t position, std::string_view bytes);

    /// Takes the place of the target in one step.
    void ReplaceTarget(std::optional<std::chrono::sys_seconds> date);

private:
    void Check(const TFileResult& result) const;

    std::string FTarget;
    TFileHandle FFile;
};
