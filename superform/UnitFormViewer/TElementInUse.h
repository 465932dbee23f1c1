#pragma once

#include <QPointer>

#include "superform/TFormElement.h"

/// Stands on the stack around a call into an element, or an event out of it. A control that its form lets go of in the
/// meantime is freed only afterwards, since Qt's widgets do not survive being deleted from their own signals.
class TElementInUse {
public:
    explicit TElementInUse(TFormElement& element) : FElement(&element) { ++element.FUses; }
    TElementInUse(const TElementInUse&) = delete;
    TElementInUse& operator=(const TElementInUse&) = delete;
    ~TElementInUse();

    TFormElement* operator->() const { return FElement; }

private:
    QPointer<TFormElement> FElement;
};
