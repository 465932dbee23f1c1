#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/UnitFreeImage/TFreeBitmap.h"

// The wire between the decoding calls and the program that reads pictures for them (see Decoding.h).

/// The program, which lies beside the others.
inline constexpr char PictureProgram[] = "mvPicture";

/// What the program is asked to do.
enum class TReaderTask : char { Picture = 'p', PictureFile = 'f', FileType = 't' };

/// The task's letter, the file of the library that the caller has loaded and a NUL; then the bytes, or the file name.
std::string ReaderRequest(TReaderTask task, std::string_view subject);

/// Leads the answer to a picture task; the palette and the bits follow. A width of 0 stands for no picture.
struct TPictureAnswerHeader {
    int Width = 0;
    int Height = 0;
    int Depth = 0;
    TResolution DotsPerMeter;
    std::array<char, 256> Message{};
};

/// The depths of the pictures that the answers carry.
constexpr bool IsPlainDepth(int depth) {
    return depth == 1 || depth == 4 || depth == 8 || depth == 24;
}

/// The answer to a file type task.
inline constexpr std::string_view KnownType = "known";
inline constexpr std::string_view UnknownType = "unknown";

/// The program's work, which runs nowhere else: it loads the library that the request names into the current binding,
/// and reads. None for a request that is not one, or when the library cannot be loaded.
std::optional<std::string> AnswerReaderRequest(std::string request);
