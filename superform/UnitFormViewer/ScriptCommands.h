#pragma once

/// The commands by which a script changes its own viewer: "Script.Store", "Script.EnableSelectRegion",
/// "Script.DisableSelectRegion", "Script.Create", "Script.Delete", and "Delete" as a macro.
void RegisterViewerScriptCommands();
