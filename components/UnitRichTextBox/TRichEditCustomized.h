#pragma once

#include "platform/desktop/richedit/TRichEdit.h"

/// The editor of a rich-text box: a click on a link hands its address to the desktop's opener, unless it names a local
/// file or program.
class TRichEditCustomized : public TRichEdit {
public:
    explicit TRichEditCustomized(QWidget* parent = nullptr);
};
