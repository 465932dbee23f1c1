#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/TCharSet.h"

class TAtomicFile;

/// A cursor over 8-bit text, which knows nothing of the syntax that its caller reads or writes.
///
/// Reading cuts tokens with `Mark`, the skips and `GetToken`. Writing takes two passes: the producer first calls
/// `Reserve` with estimates, then `BeginWrite`, `Write` and `EndWrite`. Only what is written counts.
class TGenericParser {
public:
    TGenericParser(const TGenericParser&) = delete;
    TGenericParser& operator=(const TGenericParser&) = delete;
    virtual ~TGenericParser() = default;

    bool HasMore() const { return FCursor < FInput.size() && (!FEndsAtNul || FInput[FCursor] != '\0'); }
    bool CurrentIn(const TCharSet& set) const { return HasMore() && set.Contains(FInput[FCursor]); }
    bool CurrentIs(char c) const { return HasMore() && FInput[FCursor] == c; }
    bool IsAt(std::string_view text) const { return FInput.substr(FCursor).starts_with(text); }
    void SkipWhile(const TCharSet& set);
    void SkipUntil(const TCharSet& set);

    /// Moves the cursor either way, unless the input has ended.
    void Advance(std::int64_t count);

    void Mark() { FMark = FCursor; }

    /// The bytes from the mark to the cursor. A token needs a terminator: one that runs to the end of input is empty.
    std::string_view GetToken() const;

    /// Takes the next bytes as they stand, NUL included; none when fewer are left.
    std::optional<std::string_view> Take(std::uint64_t count);

    void Reserve(std::uint64_t count) { FReserved += count; }
    virtual void BeginWrite() = 0;
    virtual void Write(std::string_view text) = 0;
    virtual void EndWrite() = 0;

protected:
    explicit TGenericParser(bool endsAtNul) : FEndsAtNul(endsAtNul) {}

    void SetInput(std::string_view input);
    std::uint64_t Reserved() const { return FReserved; }

private:
    std::string_view FInput;
    std::size_t FMark = 0;
    std::size_t FCursor = 0;
    std::uint64_t FReserved = 0;
    bool FEndsAtNul;
};

/// Scans a string that the caller owns. A NUL byte ends the input.
class TStringParser final : public TGenericParser {
public:
    TStringParser() : TGenericParser(true) {}

    /// For reading only.
    void Attach(std::string_view text);

    /// For reading the variable's present text, or writing a new one into it.
    void Attach(std::string* variable);

    void BeginWrite() override;
    void Write(std::string_view text) override { FTarget->append(text); }
    void EndWrite() override { SetInput(*FTarget); }

private:
    std::string* FTarget = nullptr;
};

/// Scans a file, through a buffer. NUL is a byte like any other.
class TStreamParser final : public TGenericParser {
public:
    TStreamParser() : TGenericParser(false) {}

    /// For reading; false when the file cannot be read.
    bool Attach(const std::string& fileName);

    /// For writing into a file that the caller owns and commits.
    void Attach(TAtomicFile& file) { FTarget = &file; }

    void BeginWrite() override;
    void Write(std::string_view text) override;
    void EndWrite() override { Flush(); }

private:
    void Flush();

    std::string FBuffer;
    TAtomicFile* FTarget = nullptr;
};
