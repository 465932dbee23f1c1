#pragma once

#include <string>
#include <vector>

#include "verifier/workflow/TMainTexts.h"

class TXmlDoc;

namespace verifier {

/// What one update run has done.
struct TUpdateSummary {
    int Download = 0;                  ///< addresses dealt with
    int Merged = 0;                    ///< changes to the file
    int Discarded = 0;                 ///< downloads that changed nothing
    int FailDownload = 0;              ///< addresses that gave nothing readable
    std::vector<std::string> Actions;  ///< the name of each record in the merge logs, such as "AddCRL"
};

/// The summary for the user. The report is that of the file as it is after the run.
std::string BuildUpdateMessage(const TUpdateSummary& update, const TXmlDoc& report, const TMainTexts& texts);

}  // namespace verifier
