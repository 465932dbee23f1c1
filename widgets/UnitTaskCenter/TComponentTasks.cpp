#include "widgets/UnitTaskCenter/TComponentTasks.h"

#include <QWidget>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"

namespace {

constexpr const char* HolderName = "__TaskHolder__";

TComponentTasks& HolderOf(QWidget& control) {
    auto* holder = dynamic_cast<TComponentTasks*>(control.findChild<QObject*>(HolderName, Qt::FindDirectChildrenOnly));
    return holder ? *holder : *new TComponentTasks(control);
}

}  // namespace

TComponentTasks::TComponentTasks(QWidget& control)
    : QObject(&control),
      FInformation(HolderName),
      FTasks(FormatText("%s%s_%s", {HolderName, control.metaObject()->className(), ToText(control.objectName())})) {
    setObjectName(HolderName);
    FInformation.Attr("Component").SetObject(&control);
}

TTask& TComponentTasks::AddTask(std::string name, TTaskEvent handler, const TTaskOptions& options) {
    TTask& task = FTasks.AddChild(std::make_unique<TTask>(std::move(name), std::move(handler), options));
    task.AddChild(FInformation);
    return task;
}

TTask* TComponentTasks::FindTask(std::string_view name) const {
    return static_cast<TTask*>(FTasks.FindChild(name));
}

TTask& TComponentTasks::GetTask(std::string_view name) {
    TTask* task = FindTask(name);
    return task ? *task : AddTask(std::string(name));
}

void TComponentTasks::FreeTasks() {
    while (FTasks.Count() > 0) {
        FTasks.Child(0).DetachFromOwners();
    }
}

QWidget* GetTaskComponent(const TTask& task) {
    const TTree* information = task.FindChild(HolderName);
    return information ? information->PeekAttr("Component").AsObject<QWidget>() : nullptr;
}

TTask& GetControlTask(QWidget& control, std::string_view name, TTaskEvent handler) {
    TTask& task = HolderOf(control).GetTask(name);
    task.SetHandler(std::move(handler));
    return task;
}
