// The signer has to appear nearly as soon as any Qt window can, with a certificate listed and no news page shown.

#include <QCoreApplication>

#include "bench/support/WindowStart.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TTestPki.h"

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::WithDisplay);
    const QCoreApplication application(argc, argv);
    TTestPki pki;
    pki.InstallPersonal(pki.NewSigner("Ana", pki.NewRoot("Root")));

    const TCost bare = CostOfBareWindow();
    const TCost signer = CostOfStart({BuiltProgram("sign")});
    ReportTime("signer: start to a usable window", signer.Seconds, "bare Qt window", bare.Seconds, 3);
    ReportMemory("signer: memory after the start", signer.PeakMiB, 80);
}
