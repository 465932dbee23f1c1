#include "tools/drive/Commands.h"
#include "verifier/report/ReportList.h"
#include "verifier/workflow/TSignedFile.h"

namespace drive {

void Tree(TArguments arguments) {
    const std::unique_ptr<verifier::TSignedFile> file = verifier::TSignedFile::Open(arguments[0]);
    if (!file) {
        throw EFailed("cannot verify " + arguments[0]);
    }
    TXmlDoc list;
    verifier::BuildReportList(file->Report(), list);
    Print(list.SaveToString());
}

}  // namespace drive
