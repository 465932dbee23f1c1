#include "core/UnitFreeImage/TFreeImage.h"

#include "core/UnitFreeImage/TFreeImageEntries.h"

namespace {

void FreeImageMessageHandler(FREE_IMAGE_FORMAT, const char* message) {
    if (TFreeImage* binding = TFreeImage::Current()) {
        binding->SetLastMessage(message ? message : "");
    }
}

}  // namespace

TFreeImage::TFreeImage(std::string defaultFile)
    : FDefaultFile(std::move(defaultFile)), FFileName(FDefaultFile), FEntries(std::make_unique<TFreeImageEntries>()) {}

TFreeImage::~TFreeImage() = default;

void TFreeImage::LoadFreeImage(const std::string& path) {
    UnloadFreeImage();
    FFileName = path.empty() ? FDefaultFile : path;
    if (FLibrary.Load(FFileName)) {
        BindFreeImageEntries();
    }
    if (State() == TLibraryState::Ready) {
        FEntries->SetOutputMessage(FreeImageMessageHandler);
    }
}

void TFreeImage::UnloadFreeImage() {
    FLibrary.Unload();
    *FEntries = {};
}

template <class TFunction>
void TFreeImage::BindFreeImageEntry(TFunction*& slot, const std::string& name) {
    FLibrary.Bind(slot, ("FreeImage_" + name).c_str());
}

void TFreeImage::BindFreeImageEntries() {
#define BIND_ENTRY(name) BindFreeImageEntry(FEntries->name, #name);
    FREEIMAGE_ENTRIES(BIND_ENTRY)
#undef BIND_ENTRY
}

bool FreeImageAvailable() {
    TFreeImage& binding = TFreeImage::Instance();
    if (binding.State() != TLibraryState::Ready) {
        binding.LoadFreeImage();
    }
    return binding.State() == TLibraryState::Ready;
}
