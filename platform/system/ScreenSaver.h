#pragma once

/// True while the desktop's screen saver runs, which locks the screen. Asks the session bus, and waits at most a fifth
/// of a second for each of the two services that may answer; false without a bus or an answer.
bool IsScreenSaverActive();
