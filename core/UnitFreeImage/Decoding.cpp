#include "core/UnitFreeImage/Decoding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>

#include "core/PictureLimits.h"
#include "core/UnitFreeImage/SimplifyBmp.h"
#include "core/UnitFreeImage/TFreeImageEntries.h"
#include "platform/system/Files.h"
#include "platform/system/Isolation.h"

namespace {

/// The library counts the bytes of a stream in 31 bits.
constexpr std::uint64_t MaxFileSize = std::numeric_limits<std::int32_t>::max();

/// Leads the isolated reader's answer; the palette and the bits follow. A width of 0 stands for no picture.
struct TAnswerHeader {
    int Width = 0;
    int Height = 0;
    int Depth = 0;
    TResolution DotsPerMeter;
    std::array<char, 256> Message{};
};

/// Enough for the largest picture that is accepted. A large file may honestly take long, and a small one may not.
TWorkLimits LimitsFor(std::uint64_t fileSize) {
    constexpr std::uint64_t BytesPerSecond = 256 * 1024;
    constexpr std::uint64_t BytesPerPixel = 10;
    return {std::chrono::seconds(std::min<std::uint64_t>(5 + fileSize / BytesPerSecond, 60)),
            BytesPerPixel * MaxPicturePixels + fileSize};
}

bool HasAcceptableSize(const TFreeBitmap& picture) {
    return IsAcceptablePictureSize(picture.Width(), picture.Height());
}

bool IsPlainDepth(int depth) {
    return depth == 1 || depth == 4 || depth == 8 || depth == 24;
}

/// Where the format lets its header be read alone, the claimed size is checked before any pixel.
TFreeBitmap Read(std::string bytes, FREE_IMAGE_FORMAT format) {
    if (format == FIF_BMP) {
        SimplifyBmp(bytes);
    }
    const auto load = [&](int flags) {
        return TFreeBitmap(FreeImage().LoadFromMemory(format, OpenMemoryStream(bytes).get(), flags));
    };
    if (FreeImage().FIFSupportsNoPixels(format) && !HasAcceptableSize(load(FIF_LOAD_NOPIXELS))) {
        return TFreeBitmap();
    }
    TFreeBitmap picture = load(0);
    const bool isUsable = HasAcceptableSize(picture) && picture.ConvertToStandardType() &&
                          (IsPlainDepth(picture.Depth()) || picture.ConvertToDepth(24));
    return isUsable ? std::move(picture) : TFreeBitmap();
}

std::string WriteAnswer(const TFreeBitmap& picture) {
    TAnswerHeader header{picture.Width(), picture.Height(), picture.Depth(), picture.DotsPerMeter()};
    TFreeImage::Instance().LastMessage().copy(header.Message.data(), header.Message.size());
    std::string answer(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::span<char> part : {picture.Palette(), picture.Bits()}) {
        answer.append(part.data(), part.size());
    }
    return answer;
}

/// The reader may have run wild before it answered, so nothing of the answer is taken on trust.
TFreeBitmap RebuildPicture(const TAnswerHeader& header, std::string_view body) {
    if (!IsAcceptablePictureSize(header.Width, header.Height) || !IsPlainDepth(header.Depth)) {
        return TFreeBitmap();
    }
    TFreeBitmap picture = TFreeBitmap::Allocate(header.Width, header.Height, header.Depth);
    const std::span<char> palette = picture.Palette();
    if (body.size() != palette.size() + picture.Bits().size()) {
        return TFreeBitmap();
    }
    std::ranges::copy(body.substr(0, palette.size()), palette.begin());
    std::ranges::copy(body.substr(palette.size()), picture.Bits().begin());
    picture.SetDotsPerMeter(header.DotsPerMeter);
    return picture;
}

TFreeBitmap Decode(std::uint64_t fileSize, const std::function<TFreeBitmap()>& read) {
    TFreeImage::Instance().SetLastMessage("");
    if (fileSize == 0 || fileSize > MaxFileSize) {
        return TFreeBitmap();
    }
    const auto answer = RunIsolated([&] { return WriteAnswer(read()); }, LimitsFor(fileSize));
    TAnswerHeader header;
    if (!answer || answer->size() < sizeof header) {
        return TFreeBitmap();
    }
    std::memcpy(&header, answer->data(), sizeof header);
    TFreeImage::Instance().SetLastMessage({header.Message.begin(), std::ranges::find(header.Message, '\0')});
    return RebuildPicture(header, std::string_view(*answer).substr(sizeof header));
}

FREE_IMAGE_FORMAT DetectFile(const std::string& fileName) {
    constexpr std::array WithoutSignature{FIF_CUT, FIF_PCD, FIF_TARGA, FIF_WBMP};
    const FREE_IMAGE_FORMAT byContent = FreeImage().GetFileType(fileName.c_str(), 0);
    const FREE_IMAGE_FORMAT byName = FreeImage().GetFIFFromFilename(fileName.c_str());
    return byContent == FIF_UNKNOWN && std::ranges::count(WithoutSignature, byName) > 0 ? byName : byContent;
}

}  // namespace

TFreeBitmap DecodePicture(std::string_view bytes) {
    return Decode(bytes.size(), [&] {
        return Read(std::string(bytes), FreeImage().GetFileTypeFromMemory(OpenMemoryStream(bytes).get(), 0));
    });
}

TFreeBitmap DecodePictureFile(const std::string& fileName) {
    const TFileHandle file = TFileHandle::OpenToRead(fileName);
    return Decode(file ? file.Size() : 0, [&] {
        const FREE_IMAGE_FORMAT format = DetectFile(fileName);
        return format == FIF_UNKNOWN ? TFreeBitmap() : Read(ReadFile(fileName).value_or(""), format);
    });
}

bool IsKnownPictureFile(const std::string& fileName) {
    const auto detect = [&] { return DetectFile(fileName) == FIF_UNKNOWN ? "unknown" : "known"; };
    return FileExists(fileName) && RunIsolated(detect, LimitsFor(0)) == "known";
}
