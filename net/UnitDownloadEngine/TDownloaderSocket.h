#pragma once

#include "net/TClientSocket.h"

enum class TSocketKind { Head = 1, Range = 2 };

/// One connection of a downloader. It asks for the head once, or for one range after another.
class TDownloaderSocket {
public:
    virtual ~TDownloaderSocket() = default;

    TSocketKind Kind = TSocketKind::Head;
    int Range = 0;
    TClientSocket Link;

    virtual bool IsBusy() const { return Link.IsActive(); }
    virtual bool IsSilent() const { return Link.IsSilent(); }
    virtual void Close() { Link.Close(); }
};
