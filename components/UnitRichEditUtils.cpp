#include "components/UnitRichEditUtils.h"

#include <stdexcept>

#include "platform/desktop/richedit/RtfReader.h"
#include "platform/desktop/richedit/TRichEdit.h"

void LoadRichTextStream(TRichEdit& memo, std::string_view stream) {
    try {
        if (!memo.LoadRtf(stream)) {
            memo.LoadPlainText(stream);
        }
    } catch (const ERtfError&) {
        memo.clear();
        throw std::runtime_error("Failed to Load Stream");
    }
}
