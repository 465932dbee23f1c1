#pragma once

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/TProcessWide.h"

/// What all attachment managers share. The TSuperFormEngine holds it.
struct TAttachManagerProperties : TProcessWide<TAttachManagerProperties> {
    /// What a manager offers beside attaching a file. Each child has the `Caption` of its menu entry, and the
    /// `DefCaption` (with "%s" for a number), `Name`, `MimeType` and `Content` of the attachment that it makes.
    TXmlDoc Templates;
};
