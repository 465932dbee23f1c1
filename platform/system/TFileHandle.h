#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

/// The outcome of a change to a file: true, or false with the system's reason.
class TFileResult {
public:
    TFileResult() = default;
    explicit TFileResult(std::errc error) : FError(std::make_error_code(error)) {}

    /// Success, or else the error that the last system call left behind.
    static TFileResult Of(bool succeeded);

    explicit operator bool() const { return !FError; }
    std::string Reason() const { return FError.message(); }
    std::error_code Error() const { return FError; }

private:
    std::error_code FError;
};

/// Owns one open file descriptor, which child processes do not inherit.
class TFileHandle {
public:
    TFileHandle() = default;
    explicit TFileHandle(int descriptor) : FDescriptor(descriptor) {}
    TFileHandle(TFileHandle&& other) noexcept;
    TFileHandle& operator=(TFileHandle&& other) noexcept;
    ~TFileHandle();

    /// Opens with the flags and mode of open(2). The handle is false when that fails.
    static TFileHandle Open(const std::string& path, int flags, unsigned mode = 0666);

    /// Opens a regular file for reading, and nothing else: a pipe or a device could block the program for ever.
    static TFileHandle OpenToRead(const std::string& path);

    explicit operator bool() const { return FDescriptor >= 0; }
    int Descriptor() const { return FDescriptor; }
    std::uint64_t Size() const;

    /// Fills as much of the buffer as the file has left and answers that count; -1 on an error.
    std::int64_t Read(std::span<char> buffer) const;

    /// Writes all of the bytes, or fails.
    TFileResult Write(std::string_view bytes) const;
    TFileResult WriteAt(std::int64_t position, std::string_view bytes) const;

private:
    int FDescriptor = -1;
};
