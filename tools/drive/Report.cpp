#include "core/UnitXmlDoc/TXmlDoc.h"
#include "signature/report/SignedDataReport.h"
#include "tools/drive/Commands.h"

namespace drive {

void Report(TArguments arguments) {
    TXmlDoc report;
    BuildSignedDataReport(*LoadTree(arguments[0]), report);
    Print(report.SaveToString());
}

}  // namespace drive
