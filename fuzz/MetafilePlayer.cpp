#include <tuple>

#include <QGuiApplication>
#include <QImage>

#include "core/UnitMetafile/Metafile.h"
#include "fuzz/Fuzz.h"

namespace {

/// Text is drawn only in an application that has fonts.
void StartApplication() {
    static char name[] = "fuzz";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(count, arguments);
}

}  // namespace

/// The application lives to the end of the process, and so do its fonts.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig";
}

void Fuzz(std::string_view input) {
    if (!QCoreApplication::instance()) {
        StartApplication();
    }
    QImage page(160, 120, QImage::Format_RGB32);
    page.fill(Qt::white);
    std::ignore = PlayMetafile(input, page);
    if (input.size() % 16 == 0) {  // at its own size a drawing is too slow to try each time
        DrawMetafile(input);
    }
}
