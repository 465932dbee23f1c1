#pragma once

#include <string>
#include <string_view>

class QWidget;

// What the signer and the verifier do alike when they start. The program's folder ends in a slash; `main` passes
// `ProgramFolder()`, and a test a folder of its own.

/// The updater's channel that delivers the override files of both programs.
inline constexpr std::string_view ResourceChannel = "Sign";

/// Gives the resource centre, and Qt's own dialogs, the language whose code stands in "Language.cfg". Without one it is
/// Portuguese.
void SelectLanguage(const std::string& programFolder);

/// Has the resource centre take its override files from the channel's data folder or, when the updater names none, from
/// the program's own. Call it before any resource is read: until then the centre looks in the current folder, where a
/// file that came with a signed document could reword a verdict or redirect a service.
///
/// The folder may bring a language of its own. One that has no table "Main" even then gives way to Portuguese.
void SelectOverrideFolder(const std::string& programFolder);

/// Shows the window and returns once it has been painted, so that long work can follow. The user's input waits.
void ShowAndPaint(QWidget& window);
