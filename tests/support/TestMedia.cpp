#include "tests/support/TestMedia.h"

#include <cctype>
#include <map>

#include "tests/support/Commands.h"

namespace {

std::string ExtensionOf(const std::string& fileName) {
    std::string extension = fileName.substr(fileName.rfind('.') + 1);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

/// The codecs of video and sound, and the container when its extension does not say.
TCommand EncodingFor(const std::string& extension) {
    static const std::map<std::string, TCommand> codecs{
        {"avi", {"-c:v", "mpeg4", "-c:a", "libmp3lame"}},
        {"mpg", {"-c:v", "mpeg1video", "-c:a", "mp2", "-f", "mpeg"}},
        {"mpeg", {"-c:v", "mpeg2video", "-c:a", "mp2", "-f", "mpeg"}},
        {"wmv", {"-c:v", "wmv2", "-c:a", "wmav2"}},
        {"mp3", {"-c:a", "libmp3lame"}},
    };
    return codecs.at(extension);
}

void Encode(TCommand inputs, const std::string& fileName) {
    TCommand command{"ffmpeg", "-hide_banner", "-loglevel", "error", "-y"};
    command.insert(command.end(), inputs.begin(), inputs.end());
    const TCommand encoding = EncodingFor(ExtensionOf(fileName));
    command.insert(command.end(), encoding.begin(), encoding.end());
    command.push_back(fileName);
    OutputOf(command);
}

}  // namespace

void MakeVideo(const std::string& fileName, int width, int height) {
    const std::string size = ":s=" + std::to_string(width) + "x" + std::to_string(height) + ":r=25:d=1";
    Encode(
        {"-f", "lavfi", "-i", "color=c=red" + size, "-f", "lavfi", "-i", "color=c=blue" + size, "-f", "lavfi", "-i",
         "sine=frequency=440:duration=2", "-filter_complex", "[0][1]concat=n=2:v=1:a=0[v]", "-map", "[v]", "-map", "2"},
        fileName);
}

void MakeSound(const std::string& fileName) {
    if (ExtensionOf(fileName) == "wav") {
        OutputOf({"sox", "-n", "-r", "22050", "-c", "1", fileName, "synth", "2", "sine", "440"});
    } else {
        Encode({"-f", "lavfi", "-i", "sine=frequency=440:duration=2"}, fileName);
    }
}
