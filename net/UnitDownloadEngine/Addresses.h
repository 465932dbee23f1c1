#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/UnitDownloadEngine/TCredentials.h"

/// The parts of "protocol://user:password@host:port/file", none of them decoded.
struct TAddress {
    std::string HostProtocol;  ///< as written
    std::string HostName;
    int HostPort = 0;
    std::string HostFile;  ///< without the leading slash
    std::optional<TCredentials> Credentials;
};

/// "http" of "http://host/"; empty when the text does not begin with a scheme.
std::string_view SchemeOf(std::string_view url);

/// The trimmed address, with "http://" in front when it has no scheme. A control character is not trimmed.
std::string WithScheme(std::string_view url);

bool HasControlCharacter(std::string_view text);

/// The protocol is "http" and the port is the protocol's unless they are given. None for an address that has a control
/// character, no host or an impossible port.
std::optional<TAddress> ParseAddress(std::string_view url);

bool IsSameServer(const TAddress& a, const TAddress& b);

/// The absolute form of a link that was found at that address.
std::string ResolveLink(const TAddress& base, std::string_view link);

/// The text with the password taken out of every address in it.
std::string WithoutPasswords(std::string_view text);
