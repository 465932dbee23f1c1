#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QPointer>

#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitSuForm/TSuperForm.h"

/// The uses that a macro serves, as bits.
enum class TMacroKind { Event = 1, ScriptCommand = 2, Both = 3 };

/// Something that a document can make happen. One is made by name (see TSuperFormMacros) for each run.
class TSuperFormMacro {
public:
    explicit TSuperFormMacro(TMacroKind kind = TMacroKind::Event) : FKind(kind) {}
    TSuperFormMacro(const TSuperFormMacro&) = delete;
    TSuperFormMacro& operator=(const TSuperFormMacro&) = delete;
    virtual ~TSuperFormMacro() = default;

    TMacroKind Kind() const { return FKind; }
    bool Serves(TMacroKind use) const { return (static_cast<int>(FKind) & static_cast<int>(use)) != 0; }

    /// The lists stay the caller's. A script command gets none, and finds two empty ones of its own.
    virtual void Init(TSuperForm& form, TFormViewer& viewer, TNameValueList* params = nullptr,
                      TNameValueList* macroArgs = nullptr);

    /// Runs for an event.
    virtual void Execute() {}

    /// Runs as a command of a script. The node outlasts the call, whatever becomes of the document.
    virtual void ExecuteNode(const TXmlDoc& /*node*/) {}

    /// Both are there when a run begins. Whatever raises an event, asks for a value or opens a dialog may end the
    /// viewer, or both.
    TSuperForm* Form() const { return FForm; }
    TFormViewer* Viewer() const { return FViewer; }

    /// The attributes of the event's element, and "EventID".
    TNameValueList& Params() const { return *FParams; }

    /// The comma text in the event's own attribute, such as "Macro=Script,ScriptName=OnLoad".
    TNameValueList& MacroArgs() const { return *FMacroArgs; }

    /// The viewer's form in the document, if it can be found.
    TXmlDoc* FormDefinition() const;

    // Named values

    /// Asks the viewer, then the form and its host.
    TValueAnswer QueryValue(const TValueQuery& query) const;
    std::optional<std::string> GetStringValue(std::string_view name) const;

    // The value language (docs/formats.md)

    /// The value that "RESOURCE(name)" stands for, none when that name is unknown, and any other text as it is.
    std::optional<std::string> ResolveResourceRef(std::string_view text) const;

    /// What stands between the quotes of a literal, or the value of a name; empty for an unknown one.
    std::string ResolveOperand(std::string_view operand) const;

    // Each takes its whole call, as in "CONCAT('a', Name)". A result beyond this size reads as empty.
    static constexpr std::size_t MaxFunctionResult = std::size_t{4} << 20;
    std::string EvalConcat(std::string_view call) const;
    std::optional<std::string> EvalDate(std::string_view call) const;  ///< none for what is no date
    std::string EvalSubst(std::string_view call) const;

    /// Applies those functions for as long as the text is a call of one; none when that applies not even one.
    std::optional<std::string> EvalFunctions(std::string_view text) const;

private:
    TMacroKind FKind;
    QPointer<TSuperForm> FForm;
    QPointer<TFormViewer> FViewer;
    TNameValueList FOwnParams;
    TNameValueList FOwnMacroArgs;
    TNameValueList* FParams = &FOwnParams;
    TNameValueList* FMacroArgs = &FOwnMacroArgs;
};

class TSuperFormMacroScriptCommand : public TSuperFormMacro {
public:
    explicit TSuperFormMacroScriptCommand(TMacroKind kind = TMacroKind::ScriptCommand) : TSuperFormMacro(kind) {}
};
