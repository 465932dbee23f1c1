#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TXmlDoc;

/// The body of the first PEM block, as hexadecimal; empty when there is none.
std::string PemToDerHex(std::string_view text);

/// Leaves the hexadecimal of a SEQUENCE as it is, and takes any other text for PEM.
void NormalizeDerHex(std::string& text);

/// The DER of a file that holds it as octets, as hexadecimal text or as PEM. None when the file cannot be read; empty
/// when it is none of the three.
std::optional<std::string> LoadDerFile(const std::string& fileName);

/// The tree of the first element that `LoadDerFile` gives, nameless when there is none. Null when the file cannot be
/// read.
std::unique_ptr<TXmlDoc> LoadDerTree(const std::string& fileName);
