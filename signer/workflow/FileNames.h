#pragma once

#include <string>
#include <string_view>

namespace signer {

/// True for a name that ends in ".p7s", in any letter case.
bool IsSignedFileName(std::string_view fileName);

/// A free name for the result of signing that file; empty for an empty name.
std::string ProposeTarget(const std::string& contentFileName);

/// Adds the extension ("p7s") to a name that lacks it. A full stop at the end asks for none.
std::string WithExtension(std::string fileName, std::string_view extension);

}  // namespace signer
