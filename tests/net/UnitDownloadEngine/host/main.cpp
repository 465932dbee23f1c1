// DownloadHost STORE [URL]: lists a job for the address, if one is given, and runs the jobs of the store to their end.

#include <QCoreApplication>

#include "core/UnitTaskCenter/TTaskScheduler.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TEngineStore.h"
#include "net/UnitDownloadEngine/TJobManager.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const TTaskScheduler scheduler;
    TEngineStore store;
    TDownloadEngine engine;
    store.Install(engine.ExternalInterface);
    TJobManager manager;

    const std::string storeFile = argv[1];
    if (argc > 2) {
        WriteDefaultSettings({});
        MainSettings().SetInteger("PulseInterval", 20);
        TJobItem& job = manager.Items(manager.AddJob(manager.NewJob("Kept")));
        job.SetValue("URL", argv[2]);
        job.SetInteger("Sockets", 3);
        job.SetFlag("Selected", true);
    } else {
        store.Document.LoadFromFile(storeFile);
        manager.LoadJobs();
    }
    manager.OnJobChange = [&](TJobItem&) { store.Document.SaveToFile(storeFile); };
    manager.OnJobSuccess = [](TJobItem&) { QCoreApplication::exit(0); };
    manager.OnJobFail = [](TJobItem&) { QCoreApplication::exit(1); };
    return manager.UpdateStatus() ? QCoreApplication::exec() : 1;
}
