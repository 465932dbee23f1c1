#include "signature/cms/Merge.h"

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "tools/drive/Commands.h"

namespace drive {

void Merge(TArguments arguments) {
    const std::unique_ptr<TXmlDoc> tree = LoadTree(arguments[0]);
    if (MergeSignedData(*tree, *LoadTree(arguments[1])) == 0) {
        throw EFailed("nothing of " + arguments[1] + " was merged into " + arguments[0]);
    }
    SaveDer(arguments[2], tree->SaveToDer());
}

}  // namespace drive
