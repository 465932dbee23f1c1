#pragma once

#include <string>
#include <vector>

// Where the picture box finds the program in which the user edits pictures.

/// The program that the user chose: in the program's settings store when it has one, else in the user's settings,
/// else in those of the old picture box, which are only ever read. Empty when none was chosen.
std::string LoadEditorPath();

/// Where `LoadEditorPath` looks first.
void SaveEditorPath(const std::string& path);

/// The first of the desktop's usual picture editors that is installed, found along PATH; empty when none is.
std::string FindDefaultEditor();

/// The arguments that open the file in the editor, in a process that lasts as long as the edit where the editor has a
/// way to ask for one.
std::vector<std::string> EditorArguments(const std::string& editor, const std::string& file);
