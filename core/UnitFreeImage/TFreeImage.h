#pragma once

#include <memory>
#include <string>

#include "platform/system/TLibrary.h"
#include "platform/system/TProcessWide.h"

struct TFreeImageEntries;

/// The binding to the imaging library. Loading it costs start-up time, so that waits for the first picture; a machine
/// without it runs the programs without pictures.
class TFreeImage : public TProcessWide<TFreeImage> {
public:
    explicit TFreeImage(std::string defaultFile = "libfreeimage.so.3");
    ~TFreeImage();

    /// Unloads first. The empty path stands for the default file.
    void LoadFreeImage(const std::string& path = {});
    void UnloadFreeImage();

    TLibraryState State() const { return FLibrary.State(); }
    const TFreeImageEntries& Entries() const { return *FEntries; }

    /// The file that was loaded last, or else the default one.
    const std::string& FileName() const { return FFileName; }

    /// What the library last reported; empty when it had nothing to say about the last picture that it read.
    const std::string& LastMessage() const { return FLastMessage; }
    void SetLastMessage(std::string message) { FLastMessage = std::move(message); }

private:
    void BindFreeImageEntries();

    template <class TFunction>
    void BindFreeImageEntry(TFunction*& slot, const std::string& name);

    std::string FDefaultFile;
    std::string FFileName;
    TLibrary FLibrary;
    std::unique_ptr<TFreeImageEntries> FEntries;
    std::string FLastMessage;
};

/// True when the library is ready. Each call tries anew to load one that is not.
bool FreeImageAvailable();
