#include <QEventLoop>

#include "core/UnitTaskCenter/TTaskScheduler.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitTimestamp/TTimestampClient.h"
#include "signature/UnitOID.h"
#include "signature/cms/Merge.h"
#include "tools/drive/Commands.h"

namespace drive {
namespace {

std::string AskForToken(std::string_view imprint, std::string_view address) {
    const TTaskScheduler scheduler;
    const TDownloadEngine engine;
    TTimestampClient client;
    QEventLoop loop;
    client.OnDone = [&loop](TTimestampClient&) { loop.quit(); };
    client.BuildRequest(OidSha1, imprint);
    client.Send(address);
    loop.exec();
    return client.Response();
}

}  // namespace

/// Of several signatures it stamps the last, which is the one that gets the token.
void Stamp(TArguments arguments) {
    std::string der = LoadTree(arguments[0])->SaveToDer();
    const std::string imprint = SignatureImprint(der, -1, OidSha1);
    if (imprint.empty()) {
        throw EFailed(arguments[0] + " holds no signature");
    }
    const std::string token = AskForToken(imprint, arguments[1]);
    if (token.empty()) {
        throw EFailed("the authority gave no valid timestamp");
    }
    if (!AddTimestampTokenToDer(der, token)) {
        throw EFailed("cannot add the timestamp to " + arguments[0]);
    }
    SaveDer(arguments[2], der);
}

}  // namespace drive
