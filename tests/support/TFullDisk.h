#pragma once

#include <csignal>

#include <sys/resource.h>

/// While it lives, writing fails once a file has the given size, as it does when the disk runs full.
class TFullDisk {
public:
    explicit TFullDisk(rlim_t fileSize) : FOldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &FOldLimit);
        const rlimit limit{fileSize, FOldLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    TFullDisk(const TFullDisk&) = delete;
    TFullDisk& operator=(const TFullDisk&) = delete;

    ~TFullDisk() {
        setrlimit(RLIMIT_FSIZE, &FOldLimit);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    void (*FOldHandler)(int);
    rlimit FOldLimit{};
};
