#pragma once

#include <memory>
#include <string>
#include <vector>

class QProcess;

using TCommand = std::vector<std::string>;

struct TCommandResult {
    int Status = -1;  ///< -1 when the program did not start, or crashed
    std::string Output;
    std::string Errors;
};

/// Runs a program to its end. Our own event loop keeps turning meanwhile, so the program may call this process.
TCommandResult RunCommand(const TCommand& command, const std::string& input = {});

/// The output of a program that has to succeed; raises with its error output when it does not.
std::string OutputOf(const TCommand& command, const std::string& input = {});

/// A server or other program that runs beside a test. It ends with this object, or when the test process dies.
class TBackgroundProcess {
public:
    /// Raises when the program does not start.
    explicit TBackgroundProcess(const TCommand& command);
    ~TBackgroundProcess();

    /// Waits for the next line of its output, and answers it without the line break. Raises when none comes.
    std::string ReadLine();

    QProcess& Process() { return *FProcess; }

private:
    std::unique_ptr<QProcess> FProcess;
};
