#include "core/UnitAsyncProperties.h"

#include <algorithm>

#include "core/UnitUtils/Unicode.h"

namespace {

TAsyncPropHandler* HandlerOf(const TAsyncProp& prop) {
    const TAsyncProperties* properties = TAsyncProperties::Current();
    return properties ? properties->FindHandler(prop) : nullptr;
}

}  // namespace

void TAsyncPropLoader::Notify(TAsyncPropEvent event) {
    // A copy, which outlives the property if the listener destroys that.
    if (const auto onChange = FProp.OnChange) {
        onChange(FProp, event);
    }
}

void TAsyncPropLoader::SetProgress(std::string text) {
    FProp.SetValue("Progress", std::move(text));
    Notify(TAsyncPropEvent::Progress);
}

TAsyncProp::~TAsyncProp() {
    OnChange = nullptr;
    if (FLoader) {
        Cancel();
    }
}

std::string TAsyncProp::GetValue(std::string_view name) const {
    const auto found = FValues.find(AnsiLowerCase(name));
    return found == FValues.end() ? std::string() : found->second;
}

void TAsyncProp::SetValue(std::string_view name, std::string value) {
    FValues.insert_or_assign(AnsiLowerCase(name), std::move(value));
}

bool TAsyncProp::Load() {
    TAsyncPropHandler* handler = HandlerOf(*this);
    return handler && handler->StartLoad(*this);
}

bool TAsyncProp::Cancel() {
    TAsyncPropHandler* handler = HandlerOf(*this);
    return handler && handler->StopLoad(*this);
}

bool TAsyncPropHandler::StartLoad(TAsyncProp& prop) {
    prop.FLoader.reset();  // before the new one exists: it would clean up that one's files
    prop.FLoader = FLoaderClass(prop);
    prop.FLoader->Start();
    return true;
}

bool TAsyncPropHandler::StopLoad(TAsyncProp& prop) {
    prop.FLoader.reset();
    return true;
}

TAsyncPropHandler* TAsyncProperties::FindHandler(const TAsyncProp& prop) const {
    const auto found = std::ranges::find_if(FHandlers, [&](const auto& handler) { return handler->Accepts(prop); });
    return found == FHandlers.end() ? nullptr : found->get();
}
