#pragma once

#include <string_view>

#include "core/UnitMetafile/TMapping.h"

// The two file formats, [MS-WMF] and [MS-EMF]. Reading and playing raise EMetafileError.

namespace metafile {

class TCanvas;

namespace wmf {
TFrame ReadFrame(std::string_view bytes);
void Play(std::string_view bytes, TCanvas& canvas);
}  // namespace wmf

namespace emf {
bool HasSignature(std::string_view bytes);
TFrame ReadFrame(std::string_view bytes);
void Play(std::string_view bytes, TCanvas& canvas);
}  // namespace emf

}  // namespace metafile
