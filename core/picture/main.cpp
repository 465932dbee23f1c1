// mvPicture PARENT SECONDS BYTES: reads one picture, or the type of a picture file, for the program that started it
// (see UnitFreeImage/Decoding.h). Several of the library's readers crash or loop on a damaged file; here that costs
// only this program, which that one starts anew for each picture.

#include "core/UnitFreeImage/PictureReader.h"
#include "core/UnitFreeImage/TFreeImage.h"
#include "platform/system/IsolatedProgram.h"

int main(int argc, char** argv) {
    TFreeImage binding;
    ServeIsolated(argc, argv, [](std::string request) { return AnswerReaderRequest(std::move(request)); });
}
