#include "core/UnitFreeImage/PictureReader.h"

#include <algorithm>

#include "core/PictureLimits.h"
#include "core/UnitFreeImage/SimplifyBmp.h"
#include "core/UnitFreeImage/TFreeImageEntries.h"
#include "platform/system/TFileHandle.h"

namespace {

bool HasAcceptableSize(const TFreeBitmap& picture) {
    return IsAcceptablePictureSize(picture.Width(), picture.Height());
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

TFreeBitmap ReadPicture(std::string bytes) {
    const FREE_IMAGE_FORMAT format = FreeImage().GetFileTypeFromMemory(OpenMemoryStream(bytes).get(), 0);
    return Read(std::move(bytes), format);
}

FREE_IMAGE_FORMAT DetectFile(const std::string& fileName) {
    constexpr std::array WithoutSignature{FIF_CUT, FIF_PCD, FIF_TARGA, FIF_WBMP};
    const FREE_IMAGE_FORMAT byContent = FreeImage().GetFileType(fileName.c_str(), 0);
    const FREE_IMAGE_FORMAT byName = FreeImage().GetFIFFromFilename(fileName.c_str());
    return byContent == FIF_UNKNOWN && std::ranges::count(WithoutSignature, byName) > 0 ? byName : byContent;
}

/// Files.h would bring Qt into the program, which starts quicker without.
std::string ReadWholeFile(const std::string& fileName) {
    const TFileHandle file = TFileHandle::OpenToRead(fileName);
    std::string bytes(file ? file.Size() : 0, '\0');
    bytes.resize(std::max<std::int64_t>(file.Read(bytes), 0));
    return bytes;
}

TFreeBitmap ReadPictureFile(const std::string& fileName) {
    const FREE_IMAGE_FORMAT format = DetectFile(fileName);
    return format == FIF_UNKNOWN ? TFreeBitmap() : Read(ReadWholeFile(fileName), format);
}

std::string PictureAnswer(const TFreeBitmap& picture) {
    TPictureAnswerHeader header{picture.Width(), picture.Height(), picture.Depth(), picture.DotsPerMeter()};
    TFreeImage::Instance().LastMessage().copy(header.Message.data(), header.Message.size());
    std::string answer(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::span<char> part : {picture.Palette(), picture.Bits()}) {
        answer.append(part.data(), part.size());
    }
    return answer;
}

std::string Answer(TReaderTask task, std::string subject) {
    switch (task) {
    case TReaderTask::Picture: return PictureAnswer(ReadPicture(std::move(subject)));
    case TReaderTask::PictureFile: return PictureAnswer(ReadPictureFile(subject));
    case TReaderTask::FileType: return std::string(DetectFile(subject) == FIF_UNKNOWN ? UnknownType : KnownType);
    }
    return {};
}

bool IsTask(char letter) {
    return std::ranges::count(std::array{TReaderTask::Picture, TReaderTask::PictureFile, TReaderTask::FileType},
                              static_cast<TReaderTask>(letter)) > 0;
}

}  // namespace

std::string ReaderRequest(TReaderTask task, std::string_view subject) {
    std::string request(1, static_cast<char>(task));
    request += TFreeImage::Instance().FileName();
    request += '\0';
    request += subject;
    return request;
}

std::optional<std::string> AnswerReaderRequest(std::string request) {
    const std::size_t libraryEnd = request.find('\0');
    if (request.empty() || !IsTask(request[0]) || libraryEnd == std::string::npos) {
        return std::nullopt;
    }
    const auto task = static_cast<TReaderTask>(request[0]);
    TFreeImage& binding = TFreeImage::Instance();
    binding.LoadFreeImage(request.substr(1, libraryEnd - 1));
    if (binding.State() != TLibraryState::Ready) {
        return std::nullopt;
    }
    // The bytes of a picture are most of the request, and are read in place.
    request.erase(0, libraryEnd + 1);
    return Answer(task, std::move(request));
}
