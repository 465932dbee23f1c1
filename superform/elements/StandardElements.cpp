#include "superform/elements/StandardElements.h"

void RegisterStandardElements(TElementTypes& types) {
    RegisterButtons(types);
    RegisterChoices(types);
    RegisterDatePicker(types);
    RegisterEdits(types);
    RegisterGraphics(types);
    RegisterLists(types);
    RegisterPanels(types);
}
