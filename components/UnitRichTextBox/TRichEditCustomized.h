#pragma once

#include "platform/desktop/richedit/TRichEdit.h"

/// The editor of a rich-text box: a click on a link hands a web or mail address to the desktop's opener.
class TRichEditCustomized : public TRichEdit {
public:
    explicit TRichEditCustomized(QWidget* parent = nullptr);
};
