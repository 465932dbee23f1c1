#pragma once

#include <map>
#include <string>

#include "tests/support/TScriptedServer.h"
#include "tests/support/TTestPki.h"

/// A root, an authority and Ana, whose certificates point to a repository on loopback for each issuer and each list.
struct TOnlinePki : TTestPki {
    static constexpr const char* Text = "Pay 100 to Bob.";

    TOnlinePki() {
        Published = {{"/root.cer", Root.Der}, {"/root.crl", Crl(Root)}, {"/ca.cer", Ca.Der}, {"/ca.crl", Crl(Ca)}};
    }

    TCertificateOptions PointingTo(const std::string& issuer) const {
        return {.MoreExtensions = {"crlDistributionPoints=URI:" + Server.Url("/" + issuer + ".crl"),
                                   "authorityInfoAccess=caIssuers;URI:" + Server.Url("/" + issuer + ".cer")},
                .KeyBits = 1024};
    }

    /// Bytes by path. For an empty entry the server keeps silent.
    std::map<std::string, std::string> Published;

    TScriptedHttpServer Server{[this](const THttpRequest& request, TScriptedConnection& connection) {
        const auto file = Published.find(request.Target);
        if (file == Published.end() || !file->second.empty()) {
            connection.Send(file == Published.end() ? HttpAnswer("", "404 Not Found") : HttpAnswer(file->second));
            connection.Close();
        }
    }};

    TTestCertificate Root = NewRoot("Root", {.KeyBits = 1024});
    TTestCertificate Ca = NewCa("Authority", Root, PointingTo("root"));
    TTestCertificate Ana = NewSigner("/C=BR/O=Morvanta/CN=Ana", Ca, PointingTo("ca"));
};
