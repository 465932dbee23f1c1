// The verifier has to show its tree nearly as soon as any Qt window appears, and to grow with the number of signers,
// not with its square.

#include <QApplication>

#include "bench/support/WindowStart.h"
#include "core/TCoreRuntime.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "resources/VerifierResources.h"
#include "signature/TSignatureEngine.h"
#include "tests/support/TEditableFile.h"
#include "tests/support/TSandbox.h"
#include "verifier/FormMain/TFrmMain.h"

namespace {

class TVerifierBench {
public:
    /// A file that verifies, in which each signer has a certificate of their own.
    std::string FileOf(int signers) {
        TEditableFile file = Signed(0);
        for (int number = 1; number < signers; ++number) {
            file.AddSignerOf(Signed(number));
        }
        file.AddCertificate(FRoot.Der).AddCrl(FPki.Crl(FRoot));
        if (const std::string status = file.Report().Status(); status != "OK") {
            throw std::runtime_error("the file does not verify: " + status);
        }
        return FPki.NewFile(file.Der());
    }

private:
    TEditableFile Signed(int number) {
        const auto signer = FPki.NewSigner("Signer " + std::to_string(number), FRoot, {.KeyFile = FKeyFile});
        return TEditableFile(FPki.Sign("text", signer, {.WithIssuers = false}));
    }

    TTestPki FPki;
    TTestCertificate FRoot = FPki.NewRoot("Root");
    std::string FKeyFile = FPki.NewKey();
};

double SecondsToShow(const std::string& fileName) {
    verifier::TFrmMain form;
    form.Start(fileName);
    return BestSeconds(
        [&] {
            form.OpenSignedFile(fileName);
            form.repaint();
        },
        15);
}

void ReportStart(std::string_view measure, const std::string& fileName) {
    const TCost start = CostOfStart({BuiltProgram("verify"), fileName});
    ReportTime(measure, start.Seconds, "bare Qt window", CostOfBareWindow().Seconds, 4);
}

}  // namespace

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::WithDisplay);
    const QApplication application(argc, argv);
    TCoreRuntime core(VerifierResources());
    TSignatureEngine signatures;
    TDownloadEngine downloads;
    ResourceCenter().SetLanguage("pt");
    TVerifierBench bench;

    const std::string small = bench.FileOf(1);
    ReportStart("verifier: start to the report tree", small);
    ReportTime("verifier: verify and show 100 signers", SecondsToShow(bench.FileOf(100)), "10 signers",
               SecondsToShow(bench.FileOf(10)), 13);

    OutputOf({BuiltProgram("ORBEX"), "/RegServer"});
    ReportStart("verifier: start, with the updater registered", small);
}
