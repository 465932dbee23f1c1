#include "net/UnitDownloadEngine/Addresses.h"

#include <algorithm>

#include "core/TCharSet.h"
#include "core/UnitUtils/Strings.h"

namespace {

constexpr std::size_t NotFound = std::string_view::npos;
constexpr TCharSet SchemeCharacters = Letters | Digits | TCharSet("+-.");
constexpr TCharSet ControlCharacters = TCharSet('\0', '\x1F') | TCharSet("\x7F");

int DefaultPort(std::string_view protocol) {
    return SameText(protocol, "ftp") ? 21 : 80;
}

/// A password may hold an "@", which a host name cannot.
std::optional<TCredentials> CutCredentials(std::string_view& authority) {
    const std::size_t at = authority.rfind('@');
    if (at == NotFound) {
        return std::nullopt;
    }
    std::string_view password = authority.substr(0, at);
    authority.remove_prefix(at + 1);
    const std::string_view user = CutToken(password, ":");
    return TCredentials{std::string(user), std::string(password)};
}

std::string ResolvePath(std::string_view hostFile, std::string_view link) {
    if (link.starts_with('/')) {
        return std::string(link);
    }
    std::string base = "/" + std::string(CutToken(hostFile, "?"));
    base.resize(base.rfind('/') + 1);
    if (link.starts_with("./")) {
        link.remove_prefix(2);
    }
    for (; link.starts_with("../"); link.remove_prefix(3)) {
        base.resize(base.size() > 1 ? base.rfind('/', base.size() - 2) + 1 : 1);
    }
    return base.append(link);
}

}  // namespace

std::string_view SchemeOf(std::string_view url) {
    const auto end = std::ranges::find_if_not(url, [](char c) { return SchemeCharacters.Contains(c); });
    const std::string_view scheme(url.begin(), end);
    return url.substr(scheme.size()).starts_with(":/") ? scheme : std::string_view();
}

std::string WithScheme(std::string_view url) {
    const std::string trimmed(HasControlCharacter(url) ? url : Trim(url));
    return SchemeOf(trimmed).empty() ? "http://" + trimmed : trimmed;
}

bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return ControlCharacters.Contains(c); });
}

std::optional<TAddress> ParseAddress(std::string_view url) {
    const std::string whole = WithScheme(url);
    TAddress address{.HostProtocol = std::string(SchemeOf(whole))};
    std::string_view rest = std::string_view(whole).substr(address.HostProtocol.size());
    if (HasControlCharacter(rest) || !CutToken(rest, "://").empty()) {
        return std::nullopt;
    }
    std::string_view authority = CutToken(rest, "/");
    address.HostFile = rest;
    address.Credentials = CutCredentials(authority);
    address.HostName = CutToken(authority, ":");
    address.HostPort = authority.empty() ? DefaultPort(address.HostProtocol) : ParseInteger(authority).value_or(0);
    const bool isReachable = !address.HostName.empty() && address.HostPort > 0 && address.HostPort <= 65535;
    return isReachable ? std::optional(std::move(address)) : std::nullopt;
}

bool IsSameServer(const TAddress& a, const TAddress& b) {
    return SameText(a.HostProtocol, b.HostProtocol) && SameText(a.HostName, b.HostName) && a.HostPort == b.HostPort;
}

std::string ResolveLink(const TAddress& base, std::string_view link) {
    if (!SchemeOf(link).empty()) {
        return std::string(link);
    }
    const std::string port = base.HostPort == DefaultPort(base.HostProtocol) ? "" : ":" + std::to_string(base.HostPort);
    return LowerCase(base.HostProtocol) + "://" + base.HostName + port + ResolvePath(base.HostFile, link);
}

std::string WithoutPasswords(std::string_view text) {
    std::string clean;
    for (std::size_t mark = text.find("://"); mark != NotFound; mark = text.find("://")) {
        clean += text.substr(0, mark + 3);
        text.remove_prefix(mark + 3);
        std::string_view authority = text.substr(0, text.find_first_of("/\n"));
        const std::size_t length = authority.size();
        if (const std::optional<TCredentials> credentials = CutCredentials(authority)) {
            clean += credentials->UserID + "@";
            text.remove_prefix(length - authority.size());
        }
    }
    return clean.append(text);
}
