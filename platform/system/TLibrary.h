#pragma once

#include <string>

/// How far the binding of a library that is loaded at run time has come.
enum class TLibraryState { Unloaded = 0, FileMissing = 1, EntryMissing = 2, Ready = 3 };

/// A shared library that the program can do without, and the record of which entry points it lacked.
class TLibrary {
public:
    TLibrary() = default;
    TLibrary(const TLibrary&) = delete;
    TLibrary& operator=(const TLibrary&) = delete;
    ~TLibrary() { Unload(); }

    /// Unloads first. A name without a folder is found by the system's search order.
    bool Load(const std::string& fileName);

    /// The caller clears the pointers that it has bound.
    void Unload();

    /// Points `entry` at the function of that name, or at nothing.
    template <class TFunction>
    void Bind(TFunction*& entry, const char* name) {
        entry = reinterpret_cast<TFunction*>(Resolve(name));
    }

    TLibraryState State() const { return FState; }

    /// The names that a loaded library lacked, in binding order, joined by commas.
    const std::string& MissingEntries() const { return FMissingEntries; }

private:
    void* Resolve(const char* name);

    void* FHandle = nullptr;
    TLibraryState FState = TLibraryState::Unloaded;
    std::string FMissingEntries;
};
