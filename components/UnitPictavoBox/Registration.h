#pragma once

class TElementTypes;

/// The element "PictureBox".
void RegisterPictavoBoxElement(TElementTypes& types);

/// "PictavoCleaner", "PictavoEditor", "PictavoFinder" and "PictavoFinderIFX", which work on the picture box that
/// their parameter "Pictavo" names.
void RegisterPictavoMacros();
