#pragma once

#include <string_view>

class TRichEdit;

/// Replaces the editor's text by the bytes: as RTF when they are, else as plain text. Raises "Failed to Load Stream"
/// when they are neither, which is when there are too many of them; the editor is then empty.
void LoadRichTextStream(TRichEdit& memo, std::string_view stream);
