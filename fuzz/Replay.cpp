// Stands in for libFuzzer: runs a target once over each file of a folder.

#include <iostream>

#include "fuzz/Fuzz.h"
#include "platform/system/Files.h"
#include "tests/support/TSandbox.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " ABSOLUTE-FOLDER\n";
        return 2;
    }
    const TSandbox sandbox(TSandbox::NoDisplay);
    const std::string folder = std::string(argv[1]) + "/";
    const std::vector<std::string> names = FileNamesIn(folder);
    for (const std::string& name : names) {
        std::cout << name << std::endl;
        Fuzz(ReadFile(folder + name).value());
    }
    return names.empty() ? 1 : 0;
}
