#pragma once

#include <stdexcept>
#include <utility>

/// Base of an object that the whole program reaches by its type: the clock, the prompts, the task scheduler.
///
/// Such objects live on the stack of `main`, or of a test. While one lives it is the current one of its type; when it
/// ends, the one that it had hidden is current again.
template <class T>
class TProcessWide {
public:
    TProcessWide(const TProcessWide&) = delete;
    TProcessWide& operator=(const TProcessWide&) = delete;

    /// The current object, or none.
    static T* Current() { return static_cast<T*>(FCurrent); }

    /// The current object. Asking before `main` has made one is a programming error.
    static T& Instance() {
        if (!FCurrent) {
            throw std::logic_error("a process-wide object is used outside its lifetime");
        }
        return *Current();
    }

protected:
    TProcessWide() : FHidden(std::exchange(FCurrent, this)) {}
    ~TProcessWide() { FCurrent = FHidden; }

private:
    static constinit inline TProcessWide* FCurrent = nullptr;
    TProcessWide* FHidden;
};
