#include <QApplication>
#include <QCursor>

#include "components/UnitFormEditor/PageComps.h"
#include "components/UnitFormEditor/Registration.h"
#include "components/UnitFormEditor/TSuperDocument.h"
#include "superform/UnitSuForm/TSuperFormMacro.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"

namespace {

/// A macro that works on a page document of the form, named by its parameter "ReportName" ("Report" when none).
class TSuperFormMacroReport : public TSuperFormMacro {
public:
    using TSuperFormMacro::TSuperFormMacro;

    /// The text of the definition; none when the form knows no such report.
    std::optional<std::string> FetchDefinition(std::string name) const {
        if (name.empty()) {
            name = "Report";
        }
        const TValueAnswer answer = QueryValue({.Name = name, .ValueType = TValueType::ReportDefinition});
        if (!answer) {
            return std::nullopt;
        }
        if (const auto* node = std::get_if<const TXmlDoc*>(&*answer)) {
            return *node ? std::optional((*node)->Text()) : std::nullopt;
        }
        if (const auto* text = std::get_if<std::string>(&*answer)) {
            return *text;
        }
        return std::nullopt;
    }

    /// What the report's components ask for, answered by the viewer, the form and its host.
    TValueAnswer AnswerResourceBag(const TValueQuery& query) const { return QueryValue(query); }
};

/// Keeps the hourglass up while it lives.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

/// Prints the report on the print service: as a macro of an event, or as the script command "Print".
class TSuperFormMacroReportPrinter final : public TSuperFormMacroReport {
public:
    TSuperFormMacroReportPrinter() : TSuperFormMacroReport(TMacroKind::Both) {}

    void Execute() override { Print(MacroArgs().Value("ReportName")); }

    void ExecuteNode(const TXmlDoc& node) override { Print(node.PeekAttributeText("ReportName")); }

private:
    void Print(std::string name) {
        const std::optional<std::string> definition = FetchDefinition(std::move(name));
        if (!definition) {
            return;
        }
        const TBusyCursor busy;
        try {
            QWidget hidden;
            TSuperDocument document(&hidden);
            document.ResourceHandler = [this](const TValueQuery& query) { return AnswerResourceBag(query); };
            document.LoadFromText(*definition);
            document.Print();
        } catch (...) {
            // A report that cannot be printed prints nothing, and says nothing.
        }
    }
};

}  // namespace

void RegisterReportMacros() {
    RegisterPageComps();
    RegisterSuperFormMacro<TSuperFormMacroReportPrinter>("FormPrinter", "Script.Print");
}
