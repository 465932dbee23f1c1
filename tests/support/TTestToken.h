#pragma once

#include <string>

#include "tests/support/TTestPki.h"

/// A real PKCS#11 token: SoftHSM2, which its package registers with p11-kit. One at a time; make it before the stores
/// first look for tokens.
class TTestToken {
public:
    static constexpr const char* Label = "Test card";
    static constexpr const char* Pin = "246810";

    TTestToken();

    /// The id, in hexadecimal, is what ties a certificate to its key.
    void AddCertificate(const TTestCertificate& certificate, const std::string& id = "01");
    void AddKey(const TTestCertificate& certificate, const std::string& id = "01");

    /// Pulls the token out.
    void Remove();

private:
    std::string FFolder;
};
