#pragma once

#include <optional>
#include <string>

class TXmlDoc;

/// The text of a file as the "Content" of an attachment. Empty when the file is empty, cannot be read, or is too large
/// ever to be decoded again.
std::string EncodeAttachment(const std::string& path);

enum class TContentForm { Encoded, Plain };

/// Writes an attachment into a folder that ends in a slash, and answers the file's path; none after a failure.
///
/// The name comes from a document, so only its last component counts, and it gets a number when it is taken.
std::optional<std::string> SaveAttachment(const TXmlDoc& attachment, TContentForm form, const std::string& folder);
