#include "platform/desktop/scanner/TScanDevice.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <dlfcn.h>
#include <pthread.h>
#include <sane/sane.h>
#include <sane/saneopts.h>

#include "platform/desktop/scanner/ScanFrames.h"

namespace {

SANE_Handle Handle(void* handle) {
    return static_cast<SANE_Handle>(handle);
}

bool IsSettable(const SANE_Option_Descriptor& option) {
    return SANE_OPTION_IS_ACTIVE(option.cap) && SANE_OPTION_IS_SETTABLE(option.cap);
}

int ToDpi(const SANE_Option_Descriptor& option, SANE_Word word) {
    return option.type == SANE_TYPE_FIXED ? qRound(SANE_UNFIX(word)) : word;
}

SANE_Word FromDpi(const SANE_Option_Descriptor& option, int dotsPerInch) {
    return option.type == SANE_TYPE_FIXED ? SANE_FIX(dotsPerInch) : dotsPerInch;
}

/// A range offers these, as far as it reaches.
constexpr std::array CommonResolutions = {50, 75, 100, 150, 200, 300, 400, 600, 1200, 2400};

TFrameLayout LayoutOf(const SANE_Parameters& parameters) {
    return {static_cast<TFrameLayout::TFormat>(parameters.format), parameters.bytes_per_line,
            parameters.pixels_per_line, parameters.depth};
}

TScanOutcome FailedWith(SANE_Status status) {
    if (status == SANE_STATUS_CANCELLED) {
        return {TScanOutcome::Cancelled, {}, {}};
    }
    return {TScanOutcome::Failed, {}, sane_strstatus(status)};
}

/// A scan in progress, ended when this object goes.
class TTransfer {
public:
    explicit TTransfer(SANE_Handle handle) : FHandle(handle) {}
    ~TTransfer() { sane_cancel(FHandle); }
    TTransfer(const TTransfer&) = delete;
    TTransfer& operator=(const TTransfer&) = delete;

private:
    SANE_Handle FHandle;
};

}  // namespace

namespace {

/// Backends, and the library that loads them, are named "libsane...".
bool IsScannerLibrary(const void* code) {
    Dl_info library{};
    if (dladdr(code, &library) == 0 || !library.dli_fname) {
        return false;
    }
    const std::string_view path = library.dli_fname;
    return path.substr(path.rfind('/') + 1).starts_with("libsane");
}

}  // namespace

/// Many scanner backends read in a thread of their own, turn on asynchronous cancelling in it, and end a scan, or even
/// a finished one, by cancelling that thread at whatever instruction it has reached. A thread cancelled inside malloc
/// or inside the loader, binding its first calls, leaves a lock of the whole process held for ever, and the program
/// hangs at its next allocation or library load. Deferred cancelling ends such a thread at its next wait instead (a
/// read, a write, a sleep), where it holds no such lock: so a scanner library that asks for the one gets the other.
/// Every other caller gets what it asks for. The program exports this definition, and libraries reach it before the
/// C library's.
extern "C" int pthread_setcanceltype(int type, int* oldType) {
    using TSetCancelType = int (*)(int, int*);
    static const auto setCancelType = reinterpret_cast<TSetCancelType>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    if (!setCancelType) {
        return ENOSYS;
    }
    const bool deferred = type == PTHREAD_CANCEL_ASYNCHRONOUS && IsScannerLibrary(__builtin_return_address(0));
    return setCancelType(deferred ? PTHREAD_CANCEL_DEFERRED : type, oldType);
}

TScannerLibrary::TScannerLibrary() {
    SANE_Int version = 0;
    FLoaded = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
}

TScannerLibrary::~TScannerLibrary() {
    if (FLoaded) {
        sane_exit();
    }
}

std::vector<TScanSource> TScannerLibrary::Sources() const {
    const SANE_Device** devices = nullptr;
    std::vector<TScanSource> sources;
    if (!FLoaded || sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices) {
        return sources;
    }
    for (; *devices; ++devices) {
        const SANE_Device& device = **devices;
        sources.push_back(
            {device.name ? device.name : "", device.vendor ? device.vendor : "", device.model ? device.model : ""});
    }
    return sources;
}

TScanDevice::TScanDevice(const std::string& name) {
    SANE_Handle handle = nullptr;
    const SANE_Status status = sane_open(name.c_str(), &handle);
    if (status == SANE_STATUS_GOOD) {
        FHandle = handle;
    } else {
        FError = sane_strstatus(status);
    }
}

TScanDevice::~TScanDevice() {
    if (FHandle) {
        sane_close(Handle(FHandle));
    }
}

int TScanDevice::OptionIndex(const char* name) const {
    SANE_Int count = 0;
    if (!FHandle ||
        sane_control_option(Handle(FHandle), 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) {
        return -1;
    }
    for (int index = 1; index < count; ++index) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(Handle(FHandle), index);
        if (option && option->name && std::strcmp(option->name, name) == 0 && SANE_OPTION_IS_ACTIVE(option->cap)) {
            return index;
        }
    }
    return -1;
}

std::vector<std::string> TScanDevice::Modes() const {
    const int index = OptionIndex(SANE_NAME_SCAN_MODE);
    const SANE_Option_Descriptor* option = index < 0 ? nullptr : sane_get_option_descriptor(Handle(FHandle), index);
    std::vector<std::string> modes;
    if (option && option->type == SANE_TYPE_STRING && option->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
        for (const SANE_String_Const* mode = option->constraint.string_list; *mode; ++mode) {
            modes.emplace_back(*mode);
        }
    }
    return modes;
}

std::string TScanDevice::Mode() const {
    const int index = OptionIndex(SANE_NAME_SCAN_MODE);
    const SANE_Option_Descriptor* option = index < 0 ? nullptr : sane_get_option_descriptor(Handle(FHandle), index);
    if (!option || option->type != SANE_TYPE_STRING || option->size <= 0) {
        return {};
    }
    std::string value(option->size, '\0');
    if (sane_control_option(Handle(FHandle), index, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD) {
        return {};
    }
    value.resize(std::strlen(value.c_str()));
    return value;
}

bool TScanDevice::SetMode(const std::string& mode) {
    const int index = OptionIndex(SANE_NAME_SCAN_MODE);
    const SANE_Option_Descriptor* option = index < 0 ? nullptr : sane_get_option_descriptor(Handle(FHandle), index);
    if (!option || !IsSettable(*option) || option->type != SANE_TYPE_STRING ||
        mode.size() >= static_cast<std::size_t>(option->size)) {
        return false;
    }
    std::string value = mode;
    value.resize(option->size, '\0');
    return sane_control_option(Handle(FHandle), index, SANE_ACTION_SET_VALUE, value.data(), nullptr) ==
           SANE_STATUS_GOOD;
}

std::vector<int> TScanDevice::Resolutions() const {
    const int index = OptionIndex(SANE_NAME_SCAN_RESOLUTION);
    const SANE_Option_Descriptor* option = index < 0 ? nullptr : sane_get_option_descriptor(Handle(FHandle), index);
    std::vector<int> resolutions;
    if (!option || (option->type != SANE_TYPE_INT && option->type != SANE_TYPE_FIXED)) {
        return resolutions;
    }
    if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word* words = option->constraint.word_list;
        for (SANE_Word item = 1; item <= words[0]; ++item) {
            resolutions.push_back(ToDpi(*option, words[item]));
        }
    } else if (option->constraint_type == SANE_CONSTRAINT_RANGE) {
        const int lowest = ToDpi(*option, option->constraint.range->min);
        const int highest = ToDpi(*option, option->constraint.range->max);
        std::copy_if(CommonResolutions.begin(), CommonResolutions.end(), std::back_inserter(resolutions),
                     [&](int dpi) { return dpi >= lowest && dpi <= highest; });
    }
    if (const int current = Resolution(); current > 0) {
        resolutions.push_back(current);
    }
    std::sort(resolutions.begin(), resolutions.end());
    resolutions.erase(std::unique(resolutions.begin(), resolutions.end()), resolutions.end());
    return resolutions;
}

int TScanDevice::Resolution() const {
    const int index = OptionIndex(SANE_NAME_SCAN_RESOLUTION);
    const SANE_Option_Descriptor* option = index < 0 ? nullptr : sane_get_option_descriptor(Handle(FHandle), index);
    SANE_Word word = 0;
    if (!option || option->size != sizeof word ||
        sane_control_option(Handle(FHandle), index, SANE_ACTION_GET_VALUE, &word, nullptr) != SANE_STATUS_GOOD) {
        return 0;
    }
    return ToDpi(*option, word);
}

bool TScanDevice::SetResolution(int dotsPerInch) {
    const int index = OptionIndex(SANE_NAME_SCAN_RESOLUTION);
    const SANE_Option_Descriptor* option = index < 0 ? nullptr : sane_get_option_descriptor(Handle(FHandle), index);
    if (!option || !IsSettable(*option) || option->size != sizeof(SANE_Word)) {
        return false;
    }
    SANE_Word word = FromDpi(*option, dotsPerInch);
    return sane_control_option(Handle(FHandle), index, SANE_ACTION_SET_VALUE, &word, nullptr) == SANE_STATUS_GOOD;
}

TScanOutcome TScanDevice::Scan(const std::function<bool(double progress)>& onProgress) {
    if (!FHandle) {
        return {TScanOutcome::Failed, {}, FError};
    }
    const double dotsPerInch = Resolution();
    const TTransfer transfer(Handle(FHandle));
    TScannedPicture picture;
    std::string buffer(64 * 1024, '\0');
    for (int frame = 0;; ++frame) {
        SANE_Status status = sane_start(Handle(FHandle));
        SANE_Parameters parameters{};
        if (status == SANE_STATUS_GOOD) {
            status = sane_get_parameters(Handle(FHandle), &parameters);
        }
        if (status != SANE_STATUS_GOOD) {
            return FailedWith(status);
        }
        if (!picture.BeginFrame(LayoutOf(parameters))) {
            return {TScanOutcome::Failed, {}, {}, TScanOutcome::Unreadable};
        }
        const double frames = parameters.format >= SANE_FRAME_RED ? 3 : 1;
        const double expected = double(parameters.bytes_per_line) * std::max(parameters.lines, 1);
        double received = 0;
        if (onProgress && !onProgress(frame / frames)) {
            return {TScanOutcome::Cancelled, {}, {}};
        }
        for (;;) {
            SANE_Int length = 0;
            status = sane_read(Handle(FHandle), reinterpret_cast<SANE_Byte*>(buffer.data()),
                               static_cast<SANE_Int>(buffer.size()), &length);
            if (status != SANE_STATUS_GOOD) {
                break;
            }
            if (!picture.Append(buffer.data(), length)) {
                return FailedWith(SANE_STATUS_NO_MEM);
            }
            received += length;
            if (onProgress && !onProgress(std::min(1.0, (frame + std::min(1.0, received / expected)) / frames))) {
                return {TScanOutcome::Cancelled, {}, {}};
            }
        }
        if (status != SANE_STATUS_EOF) {
            return FailedWith(status);
        }
        if (parameters.last_frame) {
            break;
        }
    }
    std::optional<QImage> scanned = picture.Picture(dotsPerInch);
    if (!scanned) {
        return {TScanOutcome::Failed, {}, {}, TScanOutcome::NoPicture};
    }
    return {TScanOutcome::Scanned, std::move(*scanned), {}};
}
