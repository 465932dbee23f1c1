#pragma once

#include <QSize>

class TElementTypes;

/// Qt paints a button, and the frame of a drop-down box, into a picture of its whole size, however little is in sight.
inline constexpr QSize MaxButtonSize(4096, 1024);

/// The element types that are plain widgets. Register them before any others.
void RegisterStandardElements(TElementTypes& types);

// The same, by the source file that has them.

void RegisterButtons(TElementTypes& types);
void RegisterChoices(TElementTypes& types);
void RegisterDatePicker(TElementTypes& types);
void RegisterEdits(TElementTypes& types);
void RegisterGraphics(TElementTypes& types);
void RegisterLists(TElementTypes& types);

/// Also gives every type that another library brings a blank panel, which keeps its value for it. That way a record
/// loses nothing in a program without that library.
void RegisterPanels(TElementTypes& types);
