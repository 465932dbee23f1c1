#pragma once

#include <string>

// Where the picture box finds the program in which the user edits pictures.

/// The program that the user chose: in the program's settings store when it has one, else in the user's settings,
/// else in those of the old picture box, which are only ever read. Empty when none was chosen.
std::string LoadEditorPath();

/// Where `LoadEditorPath` looks first.
void SaveEditorPath(const std::string& path);

/// The first of the desktop's usual picture editors that is installed, found along PATH; empty when none is.
std::string FindDefaultEditor();
