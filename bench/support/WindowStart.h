#pragma once

#include "bench/support/Measure.h"

// Both need a display: make a `TSandbox` with one, and then the application object.

/// The least that a program costs, over several runs, from its start until its window is usable: painted, with the
/// event loop waiting for the user. It is ended there. Raises when it ends sooner.
TCost CostOfStart(const TCommand& command, int runs = 15);

/// The same for a Qt window with one line of text, the peer of every start.
TCost CostOfBareWindow(int runs = 15);
