#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Where the body of an answer lies in the whole content.
struct THttpBody {
    std::int64_t Start = 0;
    std::optional<std::int64_t> Length;  ///< none when it runs until the connection closes
    std::optional<std::int64_t> Total;   ///< the length of the whole content, when the answer tells
    bool ReachesEnd = true;

    bool operator==(const THttpBody&) const = default;
};

/// The header of an HTTP answer. Field names match in any letter case.
class THttpHeader {
public:
    explicit THttpHeader(std::string text) : FText(std::move(text)) {}

    const std::string& Text() const { return FText; }
    std::string_view StatusLine() const;

    /// 0 when the first line is no status line.
    int StatusCode() const;

    /// The trimmed value of the first field of that name; empty when there is none.
    std::string_view Field(std::string_view name) const;

    /// None when there is no "Content-Length", when it is no number, or when several disagree.
    std::optional<std::int64_t> ContentLength() const;

    /// None when the header leaves in doubt which bytes of the content follow it.
    std::optional<THttpBody> Body() const;

    /// The realm for which the server takes a Basic login, with its quotes.
    std::optional<std::string> BasicRealm() const;

private:
    std::vector<std::string_view> Fields(std::string_view name) const;

    std::string FText;
};

/// Collects a header from the pieces in which an answer arrives.
class THttpHeaderReader {
public:
    static constexpr std::size_t MaxSize = 64 * 1024;

    /// Takes the bytes up to the end of the header, and leaves the rest. Answers the header once it is complete.
    std::optional<THttpHeader> Read(std::string_view& bytes);

    /// Then no header will come any more.
    bool IsTooLarge() const { return FBuffer.size() >= MaxSize; }

private:
    std::string FBuffer;
};

/// A date in one of the three forms of RFC 9110, 5.6.7.
std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text);
