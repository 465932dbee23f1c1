#pragma once

#include "core/UnitAsyncProperties.h"

/// Downloads a property of the "Type" "URL" from its "URL" into its "FileName". The file lasts as long as the loader,
/// unless the property has a "KeepTargetFile". The loader's object "DownloadJob" is the `TJobItem`.
class TDownloadableAsyncPropHandler final : public TAsyncPropHandler {
public:
    TDownloadableAsyncPropHandler();

    bool Accepts(const TAsyncProp& prop) const override;
};
