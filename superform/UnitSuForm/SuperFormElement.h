#pragma once

class TElementTypes;

/// "SForm": a SuperForm panel whose value is a whole document.
void RegisterSuperFormElement(TElementTypes& types);
