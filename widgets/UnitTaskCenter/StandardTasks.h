#pragma once

#include "core/UnitTaskCenter/TTask.h"

class QWidget;

enum class TStandardTask {
    Free = 0,          ///< deletes the control, which must be on the heap and have no owner but its Qt parent
    Buzz = 1,          ///< shakes its window
    Flash = 2,         ///< has the desktop draw attention to its window
    ChangeVisual = 3,  ///< shows or hides it, as the task's attribute "Flag" says
};

/// Has the scheduler do that to the control 100 ms from now, and answers the task.
///
/// This is how a control is freed from within one of its own events. If that event goes on to open a modal dialog, the
/// control stays until the dialog has closed.
TTask& ScheduleStandardTask(QWidget& control, TStandardTask code);

/// The handler of those tasks.
void RunStandardTask(TTask& task, TTaskContext& context);
