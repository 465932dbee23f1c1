#include "widgets/UnitTaskCenter/StandardTasks.h"

#include <algorithm>
#include <array>

#include <QApplication>
#include <QThread>
#include <QWidget>

#include "core/UnitTaskCenter/TTaskScheduler.h"
#include "core/UnitUtils/Unicode.h"
#include "widgets/UnitTaskCenter/TComponentTasks.h"
#include "widgets/UnitUtils/Forms.h"

namespace {

constexpr std::chrono::milliseconds StandardDelay{100};

/// How many event loops are running, one inside the other. Code that runs before the first counts as part of it.
int LoopLevel() {
    return std::max(1, QThread::currentThread()->loopLevel());
}

int Increment(TTree& counter) {
    counter.SetInteger(counter.AsInteger() + 1);
    return counter.AsInteger();
}

/// In a deeper loop than the request came from, the control's event handler may still be waiting to go on.
void Free(TTask& task, QWidget& control) {
    if (LoopLevel() > task.Attr("LoopLevel").AsInteger()) {
        task.RunOnce(StandardDelay);
    } else {
        delete &control;  // and with it the holder and this task
    }
}

void Buzz(TTask& /*task*/, QWidget& control) {
    ShakeForm(*control.window());
}

/// Two signals for each request. The last one lasts until the user turns to the window.
void Flash(TTask& task, QWidget& control) {
    task.SetLoop(Increment(task.Attr("Times")) < 2 * task.Attr("Calls").AsInteger());
    QApplication::alert(&control, task.GetLoop() ? static_cast<int>(StandardDelay.count() / 2) : 0);
}

void ChangeVisual(TTask& task, QWidget& control) {
    control.setVisible(task.Attr("Flag").AsBoolean());
}

struct TAction {
    std::string_view TaskName;
    std::string_view Statistic;
    std::string_view Trace;
    void (*Run)(TTask& task, QWidget& control);
};

/// By code.
constexpr std::array<TAction, 4> Actions{{
    {"_Free", "RunStdTask.Free", "Freeing component: ", Free},
    {"_Buzz", "RunStdTask.Buzz", "Buzzing form: ", Buzz},
    {"_Flash", "RunStdTask.Flash", "Flashing form: ", Flash},
    {"_ChangeVisual", "RunStdTask.ChangeVisibility", "Changing visibility for: ", ChangeVisual},
}};

}  // namespace

TTask& ScheduleStandardTask(QWidget& control, TStandardTask code) {
    const int number = static_cast<int>(code);
    TTask& task = GetControlTask(control, Actions.at(number).TaskName, RunStandardTask);
    task.Attr("Code").SetInteger(number);
    task.Attr("LoopLevel").SetInteger(LoopLevel());
    Increment(task.Attr("Calls"));
    task.RunOnce(StandardDelay);
    return task;
}

void RunStandardTask(TTask& task, TTaskContext& context) {
    QWidget* control = GetTaskComponent(task);
    if (!control) {
        DebugLog(context.Logger, "No owner component.");
        return;
    }
    DebugLog(context.Logger, "Checking task code.");
    const TAction& action = Actions.at(task.Attr("Code").AsInteger());
    TaskScheduler().IncStat(action.Statistic);
    DebugLog(context.Logger, {action.Trace, ToText(control->objectName()), "."});
    action.Run(task, *control);
}
