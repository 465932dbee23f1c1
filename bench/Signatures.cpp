// Signing and verifying with `drive`, against `openssl cms` on the same files.

#include <thread>

#include <QCoreApplication>

#include "bench/support/Measure.h"
#include "core/UnitEncode/Hex.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "platform/system/Random.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TTestPki.h"

namespace {

constexpr int ContentMiB = 256;
constexpr int CrlEntries = 200'000;

std::string LargeContent() {
    const std::string mebibyte = RandomBytes(1024 * 1024);
    std::string content;
    for (int count = 0; count < ContentMiB; ++count) {
        content += mebibyte;
    }
    return content;
}

/// Serial numbers of 16 octets, as authorities draw them today.
std::vector<TRevocation> ManyRevocations() {
    std::vector<TRevocation> revoked;
    revoked.reserve(CrlEntries);
    for (int entry = 0; entry < CrlEntries; ++entry) {
        revoked.push_back({"4" + BytesToHex(RandomBytes(16)).substr(1), -std::chrono::minutes(entry + 1)});
    }
    return revoked;
}

class TSignatureBench {
public:
    TSignatureBench() { FPki.InstallPersonal(FSigner); }

    void LargeFile() {
        const std::string content = FPki.NewFile(LargeContent());
        Compare("sign 256 MiB", {FDrive, "sign", content, "large.p7s"},
                {"openssl", "cms", "-sign", "-binary", "-nodetach", "-md", "sha1", "-signer", FSigner.File, "-inkey",
                 FSigner.KeyFile, "-in", content, "-outform", "DER", "-out", "peer.p7s"},
                2, 5 * ContentMiB);
        AddCrl("large.p7s", {});
        Compare("verify 256 MiB", {FDrive, "report", "large.p7s"}, PeerVerifies("large.p7s"), 2, 5 * ContentMiB);
    }

    void LargeCrl() {
        OutputOf({FDrive, "sign", FPki.NewFile("text"), "crl.p7s"});
        AddCrl("crl.p7s", ManyRevocations());
        Compare("verify with a CRL of 200,000 entries", {FDrive, "report", "crl.p7s"}, PeerVerifies("crl.p7s"), 4, 400);
    }

private:
    /// Only a verification that succeeds is worth timing. For us the list must be of a later second than the
    /// signature, and for OpenSSL not of the future.
    void AddCrl(const std::string& fileName, std::vector<TRevocation> revoked) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::string crl = FPki.Crl(FRoot, {.Revoked = std::move(revoked), .ThisUpdate = std::chrono::seconds(0)});
        OutputOf({FDrive, "merge", fileName, FPki.NewFile(crl), fileName});
        TXmlDoc report;
        report.LoadFromString(OutputOf({FDrive, "report", fileName}));
        if (const std::string& status = report.Peek("Header\\Status").Text(); status != "OK") {
            throw std::runtime_error(fileName + ": " + status);
        }
    }

    TCommand PeerVerifies(const std::string& fileName) const {
        return {"openssl",  "cms",        "-verify",     "-binary",  "-crl_check", "-CAfile",
                FRoot.File, "-no-CApath", "-no-CAstore", "-purpose", "any",        "-inform",
                "DER",      "-in",        fileName,      "-out",     "/dev/null"};
    }

    static void Compare(const std::string& measure, const TCommand& ours, const TCommand& peer, double maxRatio,
                        double maxMebibytes) {
        const TCost cost = CostOf(ours);
        ReportTime(measure, cost.Seconds, "openssl cms", CostOf(peer).Seconds, maxRatio);
        ReportMemory(measure + ": peak", cost.PeakMiB, maxMebibytes);
    }

    std::string FDrive = BuiltProgram("drive");
    TTestPki FPki;
    TTestCertificate FRoot = FPki.NewRoot("Root");
    TTestCertificate FSigner = FPki.NewSigner("Ana", FRoot);
};

}  // namespace

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::NoDisplay);
    const QCoreApplication application(argc, argv);
    TSignatureBench bench;
    bench.LargeFile();
    bench.LargeCrl();
}
