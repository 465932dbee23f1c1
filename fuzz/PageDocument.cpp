#include <QApplication>
#include <QWidget>

#include "components/TSuperFormComponents.h"
#include "components/UnitFormEditor/TSuperDocument.h"
#include "components/UnitPrintCenter/TPrintCenter.h"
#include "core/TCoreRuntime.h"
#include "fuzz/Fuzz.h"
#include "superform/TSuperFormEngine.h"

namespace {

/// Pages need fonts and widgets, and so an application and the components, which live as long as the fuzzer. There
/// is no printer: the pages are laid out and recorded, and then dropped.
void EnsureComponents() {
    static int argc = 1;
    static char name[] = "FuzzPageDocument";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never freed: freed at the process's end, the application would outlive Qt's caches of fonts, which would leak.
    static const auto* application = new QApplication(argc, argv);
    static const auto* core = new TCoreRuntime;
    static auto* forms = new TSuperFormEngine;
    static const auto* components = new TSuperFormComponents(*forms);
    (void)application, (void)core, (void)components;
}

}  // namespace

// A page document of any text prints to its end, and leaves no printer document open. Its grids and rich texts are
// the same text, so that their readers meet it too.
void Fuzz(std::string_view input) {
    EnsureComponents();
    const std::string text(input);
    QWidget hidden;
    TSuperDocument document(&hidden);
    document.ResourceHandler = [&](const TValueQuery& query) -> TValueAnswer {
        const bool asText = query.ValueType == TValueType::Grid || query.ValueType == TValueType::RichText;
        return asText ? TValueAnswer(text) : TValueAnswer();
    };
    document.LoadFromText(input);
    document.Print();
    Require(!PrintCenter().Printing());
}
