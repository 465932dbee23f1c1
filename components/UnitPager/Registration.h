#pragma once

class TElementTypes;

/// The element "Pager".
void RegisterPagerElement(TElementTypes& types);
