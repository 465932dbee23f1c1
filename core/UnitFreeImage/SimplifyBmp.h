#pragma once

#include <string>

/// Debian's build of the library refuses two things in a BMP file that most programs write: the longer headers, and an
/// end of line after the last row of a run-length code. This takes them out; the picture stays the same.
void SimplifyBmp(std::string& file);
