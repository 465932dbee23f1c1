#pragma once

class TElementTypes;

/// The element "Pager".
void RegisterPagerElement(TElementTypes& types);

/// The macros "PagerCleaner" and "PagerEditor", which clear the shown picture of a pager or hand it to the external
/// editor.
void RegisterPagerMacros();
