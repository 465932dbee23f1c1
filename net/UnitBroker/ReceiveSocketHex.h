#pragma once

#include <functional>
#include <string_view>

#include "core/UnitEncode/Hex.h"
#include "net/TClientSocket.h"

/// From now on, hands over all that the socket reads as hexadecimal, a piece at a time.
inline void ReceiveSocketHex(TClientSocket& socket, std::function<void(std::string_view hex)> take) {
    socket.OnRead = [take = std::move(take)](std::string_view bytes) { take(BytesToHex(bytes)); };
}
