#pragma once

class TElementTypes;

/// The element "RTF": a rich-text box.
void RegisterRichTextElement(TElementTypes& types);
