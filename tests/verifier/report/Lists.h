#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/TEditableFile.h"
#include "verifier/report/ReportList.h"

inline std::unique_ptr<TXmlDoc> ListOf(const TXmlDoc& report) {
    auto list = std::make_unique<TXmlDoc>();
    verifier::BuildReportList(report, *list);
    return list;
}

inline std::unique_ptr<TXmlDoc> ListOf(const TEditableFile& file) {
    return ListOf(file.Report().Node());
}

/// Each line below the node as "name: text", or as its name alone.
inline TWords LinesIn(const TXmlDoc& node) {
    TWords lines;
    for (const TXmlDoc& line : node.Children()) {
        lines.push_back(line.Name() + (line.Text().empty() ? "" : ": " + line.Text()));
    }
    return lines;
}
