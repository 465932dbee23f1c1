#include "tools/drive/Commands.h"

#include <iostream>

#include "core/UnitUtils/TextFiles.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "signature/UnitAsn1/DerFiles.h"

namespace drive {

std::vector<std::pair<std::string, std::string>> Assignments(TArguments words) {
    std::vector<std::pair<std::string, std::string>> assignments;
    for (const std::string& word : words) {
        const std::size_t equals = word.find('=');
        if (equals == 0 || equals == std::string::npos) {
            throw EUsage();
        }
        assignments.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    }
    return assignments;
}

std::unique_ptr<TXmlDoc> LoadTree(const std::string& fileName) {
    std::unique_ptr<TXmlDoc> tree = LoadDerTree(fileName);
    if (!tree) {
        throw EFailed("cannot read " + fileName);
    }
    return tree;
}

void SaveDer(const std::string& fileName, std::string_view der) {
    if (const TFileResult result = SaveEncodedTextToFile(fileName, der, TEncoding::Hex); !result) {
        throw EFailed("cannot write " + fileName + ": " + result.Reason());
    }
}

void Print(std::string_view text) {
    if (!(std::cout << text << std::flush)) {
        throw EFailed("cannot write to the standard output");
    }
}

}  // namespace drive
