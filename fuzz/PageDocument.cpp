#include <string>
#include <vector>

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

namespace {

/// The input is the page document, then, each after a record separator, what the host answers for grids, rich texts,
/// the paper definition, the paper title and pagers. A grid, rich text or pager that the input does not give is the
/// whole input, so that their readers meet any text too; no paper is answered unless the input gives one.
std::vector<std::string> Parts(std::string_view input) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\x1e', start);
        parts.emplace_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

}  // namespace

// A page document of any text, with any answers of the host, prints to its end and leaves no printer document open.
void Fuzz(std::string_view input) {
    EnsureComponents();
    const std::vector<std::string> parts = Parts(input);
    const auto part = [&](std::size_t n) -> const std::string* { return n < parts.size() ? &parts[n] : nullptr; };
    const std::string whole(input);
    QWidget hidden;
    TSuperDocument document(&hidden);
    document.ResourceHandler = [&](const TValueQuery& query) -> TValueAnswer {
        const std::string* answer = nullptr;
        if (query.ValueType == TValueType::Grid) {
            answer = part(1) ? part(1) : &whole;
        } else if (query.ValueType == TValueType::RichText) {
            answer = part(2) ? part(2) : &whole;
        } else if (query.ValueType == TValueType::Pager) {
            answer = part(5) ? part(5) : &whole;
        } else if (query.ValueType == TValueType::PaperDefinition) {
            answer = part(query.Name == "PaperTitle" ? 4 : 3);
        }
        return answer ? TValueAnswer(*answer) : TValueAnswer();
    };
    document.LoadFromText(parts[0]);
    document.Print();
    Require(!PrintCenter().Printing());
}
