#pragma once

class QCursor;

enum class TScreenCursor { Glass = 5, Hand = 6 };

/// The suite's own magnifier or open hand, from the resources "GLASS" and "HAND". In a program that lacks them, the
/// desktop's nearest cursor.
QCursor ScreenCursor(TScreenCursor cursor);
