#pragma once

#include "net/UnitBroker/Frames.h"
#include "net/UnitBroker/TConnectionBox.h"
#include "net/UnitBroker/TConnectionCenter.h"

inline constexpr int MaxIncompleteMessages = 64;

/// Counts the complete messages too, which pile up while nobody takes them.
inline constexpr int MaxWaitingMessages = 4096;

/// Files a packet, whose text is plain by now, under its message in the incoming box. Parts may come in any order, and
/// the last one makes the message `Complete`. Raises EBrokerProtocolError when the box would hold too much.
void Reassemble(TPacket packet, TConnectionBox& incoming, TBrokerStatistics& statistics);
