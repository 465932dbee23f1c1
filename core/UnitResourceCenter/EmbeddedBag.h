#pragma once

#include <string>
#include <string_view>

class TXmlDoc;

// A program carries its bag as base64 lines of the compressed document text, closed by CR LF and a full stop.

std::string EncodeBag(const TXmlDoc& bag);

/// Leaves the bag empty when the text is not closed or is damaged. What follows the full stop is ignored.
void LoadBag(TXmlDoc& bag, std::string_view embedded);
