#include "tests/support/Commands.h"

#include <csignal>
#include <stdexcept>

#include <sys/prctl.h>

#include <QEventLoop>
#include <QProcess>

namespace {

constexpr int PatienceMs = 60'000;

bool Start(QProcess& process, const TCommand& command) {
    QStringList words;
    for (const std::string& word : command) {
        words += QString::fromStdString(word);
    }
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(words.front(), words.mid(1));
    return process.waitForStarted(PatienceMs);
}

}  // namespace

TCommandResult RunCommand(const TCommand& command, const std::string& input) {
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    if (!Start(process, command)) {
        return {.Errors = process.errorString().toStdString()};
    }
    process.write(QByteArray::fromStdString(input));
    process.closeWriteChannel();
    loop.exec();
    process.waitForFinished(PatienceMs);  // the loop also ends when the application is told to quit
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

std::string OutputOf(const TCommand& command, const std::string& input) {
    TCommandResult result = RunCommand(command, input);
    if (result.Status != 0) {
        throw std::runtime_error(command.front() + " failed: " + result.Errors);
    }
    return std::move(result.Output);
}

TBackgroundProcess::TBackgroundProcess(const TCommand& command) : FProcess(std::make_unique<QProcess>()) {
    if (!Start(*FProcess, command)) {
        throw std::runtime_error(command.front() + " did not start; see scripts/packages.txt");
    }
}

TBackgroundProcess::~TBackgroundProcess() {
    FProcess->terminate();
    if (FProcess->state() != QProcess::NotRunning && !FProcess->waitForFinished(3000)) {
        FProcess->kill();
        FProcess->waitForFinished();
    }
}

std::string TBackgroundProcess::ReadLine() {
    while (!FProcess->canReadLine()) {
        if (!FProcess->waitForReadyRead(PatienceMs)) {
            throw std::runtime_error(FProcess->program().toStdString() +
                                     " gave no output: " + FProcess->readAllStandardError().toStdString());
        }
    }
    return FProcess->readLine().trimmed().toStdString();
}
