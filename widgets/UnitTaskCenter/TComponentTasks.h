#pragma once

#include <string>
#include <string_view>

#include <QObject>

#include "core/UnitTaskCenter/TTask.h"

class QWidget;

/// Tasks that belong to a control whose class knows nothing of them. The holder is a child of the control, so the tasks
/// end with it.
class TComponentTasks : public QObject {
public:
    explicit TComponentTasks(QWidget& control);
    ~TComponentTasks() override { FreeTasks(); }

    TTask& AddTask(std::string name, TTaskEvent handler = {}, const TTaskOptions& options = {});
    TTask* FindTask(std::string_view name) const;

    /// Adds a task that is missing, without a handler and not started.
    TTask& GetTask(std::string_view name);

    /// Ends the tasks, scheduled or not.
    void FreeTasks();

private:
    TTree FInformation;  ///< a child of every task, through which that finds the control
    TTree FTasks;
};

/// The control whose holder has made the task; none for any other task.
QWidget* GetTaskComponent(const TTask& task);

/// The control's task of that name, with this handler from now on. Makes the holder and the task as needed.
TTask& GetControlTask(QWidget& control, std::string_view name, TTaskEvent handler);
