#include "core/UnitDebugCenter.h"

void DebugLog(const TLogger& logger, std::string_view text) {
    DebugLog(logger, TTraceLine{text});
}

void DebugLog(const TLogger& /*logger*/, TTraceLine line) {
    const TDebugCenter* center = TDebugCenter::Current();
    if (!center || !center->Output) {
        return;
    }
    std::string text;
    for (const std::string_view piece : line) {
        text += piece;
    }
    center->Output(text);
}

void DebugLogBegin(const TLogger& logger, TTraceLine line) {
    DebugLog(logger, line);
    if (TDebugCenter* center = TDebugCenter::Current()) {
        center->IncIndent();
    }
}

void DebugLogEnd(const TLogger& logger, TTraceLine line) {
    if (TDebugCenter* center = TDebugCenter::Current()) {
        center->DecIndent();
    }
    DebugLog(logger, line);
}
