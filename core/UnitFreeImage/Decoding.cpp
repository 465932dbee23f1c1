#include "core/UnitFreeImage/Decoding.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/PictureLimits.h"
#include "core/UnitFreeImage/PictureReader.h"
#include "core/UnitFreeImage/TFreeImage.h"
#include "platform/system/Files.h"
#include "platform/system/Isolation.h"
#include "platform/system/TFileHandle.h"

namespace {

/// The library counts the bytes of a stream in 31 bits.
constexpr std::uint64_t MaxFileSize = std::numeric_limits<std::int32_t>::max();

/// Enough for the largest picture that is accepted. A large file may honestly take long, and a small one may not.
TWorkLimits LimitsFor(std::uint64_t fileSize) {
    constexpr std::uint64_t BytesPerSecond = 256 * 1024;
    constexpr std::uint64_t BytesPerPixel = 10;
    return {std::chrono::seconds(std::min<std::uint64_t>(5 + fileSize / BytesPerSecond, 60)),
            BytesPerPixel * MaxPicturePixels + fileSize};
}

/// The reader may have run wild before it answered, so nothing of the answer is taken on trust.
TFreeBitmap RebuildPicture(const TPictureAnswerHeader& header, std::string_view body) {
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

TFreeBitmap Decode(TReaderTask task, std::string_view subject, std::uint64_t fileSize) {
    TFreeImage::Instance().SetLastMessage("");
    if (fileSize == 0 || fileSize > MaxFileSize) {
        return TFreeBitmap();
    }
    const auto answer = RunIsolated(PictureProgram, ReaderRequest(task, subject), LimitsFor(fileSize));
    TPictureAnswerHeader header;
    if (!answer || answer->size() < sizeof header) {
        return TFreeBitmap();
    }
    std::memcpy(&header, answer->data(), sizeof header);
    TFreeImage::Instance().SetLastMessage({header.Message.begin(), std::ranges::find(header.Message, '\0')});
    return RebuildPicture(header, std::string_view(*answer).substr(sizeof header));
}

}  // namespace

TFreeBitmap DecodePicture(std::string_view bytes) {
    return Decode(TReaderTask::Picture, bytes, bytes.size());
}

TFreeBitmap DecodePictureFile(const std::string& fileName) {
    const TFileHandle file = TFileHandle::OpenToRead(fileName);
    return Decode(TReaderTask::PictureFile, fileName, file ? file.Size() : 0);
}

bool IsKnownPictureFile(const std::string& fileName) {
    return FileExists(fileName) &&
           RunIsolated(PictureProgram, ReaderRequest(TReaderTask::FileType, fileName), LimitsFor(0)) == KnownType;
}
