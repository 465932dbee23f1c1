#pragma once

#include <memory>
#include <string>

#include "signature/stores/Pem.h"

/// The container of the key block of a PEM file. An encrypted key asks for its passphrase when it signs.
std::shared_ptr<const TKeyContainer> NewPemKey(const std::string& fileName, const TPemContent& content);

/// Reads old files too, whose ciphers are RC2 and triple DES. Raises EStoreError.
TStoredCertificate ReadPkcs12File(const std::string& fileName, const std::string& password);

/// The bytes of a file that the stores need. Raises EStoreError.
std::string ReadStoreFile(const std::string& fileName);
