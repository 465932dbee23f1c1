#pragma once

#include <array>
#include <string_view>

enum class TConnectionSecurity {
    None = 0,    ///< never uses a cipher
    Auto = 1,    ///< uses one when the service offers it
    Secure = 2,  ///< does not connect without one
};

enum class TConnectionState {
    Initializing = 0,
    Connecting = 1,
    Handshaking = 2,
    HandshakeFailed = 3,
    Connected = 4,
    Disconnected = 5,
    Terminating = 6,
};

constexpr std::string_view NameOf(TConnectionSecurity security) {
    constexpr std::array<std::string_view, 3> names{"None", "Auto", "Secure"};
    return names.at(static_cast<std::size_t>(security));
}

constexpr std::string_view NameOf(TConnectionState state) {
    constexpr std::array<std::string_view, 7> names{"Initializing", "Connecting",   "Handshaking", "HandshakeFailed",
                                                    "Connected",    "Disconnected", "Terminating"};
    return names.at(static_cast<std::size_t>(state));
}
