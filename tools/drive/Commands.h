#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TXmlDoc;

namespace drive {

/// The words after the name of the command. `main` has checked their number.
using TArguments = std::span<const std::string>;

/// Ends the program with status 1 and this message.
class EFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Ends the program with status 2 and its usage.
class EUsage : public std::exception {};

void Sign(TArguments arguments);
void Report(TArguments arguments);
void Merge(TArguments arguments);
void Tree(TArguments arguments);
void Fetch(TArguments arguments);
void Stamp(TArguments arguments);

// What the commands share. Each raises in place of failing.

/// Splits words of the form "Name=Value".
std::vector<std::pair<std::string, std::string>> Assignments(TArguments words);

std::unique_ptr<TXmlDoc> LoadTree(const std::string& fileName);
void SaveDer(const std::string& fileName, std::string_view der);
void Print(std::string_view text);

}  // namespace drive
