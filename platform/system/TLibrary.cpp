#include "platform/system/TLibrary.h"

#include <utility>

#include <dlfcn.h>

bool TLibrary::Load(const std::string& fileName) {
    Unload();
    // The code stays mapped after Unload, because libraries leave exit handlers and thread destructors behind.
    FHandle = dlopen(fileName.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    FState = FHandle ? TLibraryState::Ready : TLibraryState::FileMissing;
    return FHandle != nullptr;
}

void TLibrary::Unload() {
    if (FHandle) {
        dlclose(std::exchange(FHandle, nullptr));
    }
    FState = TLibraryState::Unloaded;
    FMissingEntries.clear();
}

void* TLibrary::Resolve(const char* name) {
    void* address = FHandle ? dlsym(FHandle, name) : nullptr;
    if (FHandle && !address) {
        FState = TLibraryState::EntryMissing;
        FMissingEntries.append(FMissingEntries.empty() ? "" : ",").append(name);
    }
    return address;
}
