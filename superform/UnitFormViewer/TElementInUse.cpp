#include "superform/UnitFormViewer/TElementInUse.h"

#include "widgets/UnitTaskCenter/StandardTasks.h"

TElementInUse::~TElementInUse() {
    if (FElement && --FElement->FUses == 0 && FElement->FDiscarded) {
        ScheduleStandardTask(FElement->Control(), TStandardTask::Free);
    }
}
