#pragma once

#include <memory>
#include <string>

#include "tests/endurance/TInterruptedWrite.h"
#include "tests/support/TTestPki.h"
#include "tests/updater/TUpdaterTest.h"

/// Brings each program to the step before it writes a file over one that is there: the signer and the verifier in the
/// folder "disk", the updater in the data folder of its channel "Sign".
class TEnduranceTest : public TUpdaterTest {
protected:
    TEnduranceTest();

    /// Random bytes in "disk/content.bin".
    std::string PutContent(std::int64_t size) const;

    /// The signer signs "disk/content.bin" into "disk/content.bin.p7s", with no timestamp.
    TReadyWriter PrepareSigning(const TCommand& program) const;

    /// The verifier opens "disk/signed.p7s" and extracts its content as "disk/content.bin".
    TReadyWriter PrepareExtracting(const TCommand& program) const;

    /// The updater starts at once, and its server delivers those bytes as "big".
    TReadyWriter PrepareUpdating(const TCommand& program, std::string_view bytes);

    /// Presses the key in the dialog until it has gone.
    static void Press(const std::string& dialog, const std::string& key);

    /// The text of the message over the window, which it then closes.
    static std::string MessageOver(const std::string& window);

    TTestPki Pki;
    const TTestCertificate Root = Pki.NewRoot("Root");
    const std::string Disk = std::filesystem::absolute("disk").string() + "/";
};

/// A new series of bytes at each call.
std::string RandomBytes(std::int64_t size);
