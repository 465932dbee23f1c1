// The cost of a broker message must grow in step with its size. The service's time is not counted.

#include <algorithm>
#include <ctime>

#include <QCoreApplication>
#include <QEventLoop>

#include "bench/support/Measure.h"
#include "core/TCoreRuntime.h"
#include "net/UnitBroker/TConnectionClient.h"
#include "platform/system/Random.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TimestampServices.h"

namespace {

constexpr std::size_t LargeSize = 16 * 1024 * 1024;

/// The processor time that it takes to send the text and get it back.
double EchoSeconds(TConnectionClient& client, const std::string& text) {
    QEventLoop loop;
    client.OnMessage = [&](TConnectionClient&, const std::string& echo) {
        loop.exit(echo == text ? 0 : 1);
        return true;
    };
    client.OnDelivery = [&](TConnectionClient&, const std::string&, bool&, bool success) {
        if (!success) {
            loop.exit(1);
        }
    };
    const std::clock_t start = std::clock();
    client.Send("echo", text);
    if (loop.exec() != 0) {
        throw std::runtime_error("the message did not come back");
    }
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

double BestEchoSeconds(TConnectionClient& client, std::size_t size) {
    const std::string text = "data " + RandomBytes(size);
    return std::min({EchoSeconds(client, text), EchoSeconds(client, text), EchoSeconds(client, text)});
}

}  // namespace

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::NoDisplay);
    const QCoreApplication application(argc, argv);
    const TCoreRuntime runtime;
    const TCryptoLibrary library;
    const TBrokerService service({.Ciphers = "AES256CBC"});
    TConnectionClient client;
    client.Connect("127.0.0.1", service.Port(), service.Key());

    const double small = BestEchoSeconds(client, LargeSize / 10);
    ReportTime("broker: 16 MiB sent and received, processor time", BestEchoSeconds(client, LargeSize), "1.6 MiB", small,
               13);
}
