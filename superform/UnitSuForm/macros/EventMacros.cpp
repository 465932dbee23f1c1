// The macros that an event names.

#include "core/UnitUtils/LocaleDateTime.h"
#include "core/UnitUtils/LocaleNumbers.h"
#include "core/UnitUtils/Strings.h"
#include "platform/system/Prompts.h"
#include "superform/TRunStep.h"
#include "superform/UnitExpressionEvaluator/TMathParser.h"
#include "superform/UnitSuForm/Documents.h"
#include "superform/UnitSuForm/TSuperFormMacroScript.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"
#include "superform/UnitSuForm/macros/BuiltInMacros.h"

namespace {

class TSuperFormMacroExpressionEvaluator : public TSuperFormMacro {
public:
    void Execute() override {
        const std::optional<std::string> expression = ResolveResourceRef(Params().Value("Expression"));
        if (!expression) {
            return;
        }
        TRunStep::Spend(expression->size() / 64);
        Params().SetValue("Expression", *expression);
        const std::optional<std::string> text = EvalFunctions(*expression);
        Params().SetValue("Result", text ? *text : FloatToLocaleText(Calculate(*expression)));
    }

private:
    long double Calculate(const std::string& expression) const try {
        TMathParser parser;
        parser.ParseString = expression;
        parser.OnGetVar = [this](std::string_view name) { return GetNumber(name); };
        parser.Parse();
        return parser.ParseValue();
    } catch (const std::exception&) {
        return 0;
    }

    std::optional<long double> GetNumber(std::string_view name) const {
        const std::optional<std::string> text = GetStringValue(name);
        if (!text) {
            return std::nullopt;
        }
        const std::optional<long double> number = LocaleTextToFloat(*text);
        return number ? *number : LocaleTextToDateTime(*text).value_or(0);
    }
};

/// Gets another document from the host, gives it one record made from this viewer's, and hands it back.
class TSuperFormMacroSuperFormConversor : public TSuperFormMacro {
public:
    void Execute() override {
        const TXmlDoc* form = FormDefinition();
        const TXmlDoc* rule =
            form ? PeekNodeAt(form->Peek("Macros\\ConversionRules"), MacroArgs().Value("Rules")) : nullptr;
        if (rule && !rule->Name().empty()) {
            FRule.CopyFrom(*rule);
            Convert(FRule.PeekAttributeText("IFX"));
        }
    }

private:
    void Convert(const std::string& name) const {
        const auto text = AnswerAs<std::string>(QueryValue({name, "_sys:ifxSuperFormConversion"}));
        if (!text || !Viewer()) {
            return;
        }
        TXmlDoc source;
        Viewer()->SaveData(source);
        TXmlDoc target;
        LoadDocument(target, *text);
        target.DeleteChild("Data");
        FillRecord(target.Item("Data\\Record"), source);
        QueryValue({name, "_sys:ifxSuperFormConverted", target.SaveToString()});
    }

    void FillRecord(TXmlDoc& record, const TXmlDoc& source) const {
        record.SetAttributeText("Form", FRule.PeekAttributeText("TargetForm"));
        if (FRule.PeekAttributeText("Method") != "FieldTable") {
            return;
        }
        for (const TXmlDoc& pair : FRule.Children()) {
            const TXmlDoc* from = PeekNodeAt(source, pair.PeekAttributeText("Source"));
            if (TXmlDoc* to = NodeAt(record, pair.PeekAttributeText("Target"))) {
                to->SetText(from ? from->Text() : "");
            }
        }
    }

    TXmlDoc FRule;
};

class TSuperFormMacroShowMessage : public TSuperFormMacro {
public:
    TSuperFormMacroShowMessage() : TSuperFormMacro(TMacroKind::Both) {}

    void Execute() override { Show(MacroArgs().Value("Message")); }

    void ExecuteNode(const TXmlDoc& node) override {
        if (!SameText(node.Name(), "Comment") && node.PeekAttributeText("LogOnly") != "1") {
            Show(node.PeekAttributeText("Text"));
        }
    }

private:
    static void Show(const std::string& text) {
        TRunStep::Spend(TRunCost::Interruption);
        ShowMessageBox(text);
    }
};

}  // namespace

void RegisterEventMacros() {
    RegisterSuperFormMacro<TSuperFormMacroExpressionEvaluator>("ExpressionEvaluator");
    RegisterSuperFormMacro<TSuperFormMacroSuperFormConversor>("SuperFormConversor");
    RegisterSuperFormMacro<TSuperFormMacroScript>("Script", "Script.CallScript");
    RegisterSuperFormMacro<TSuperFormMacroShowMessage>("ShowMessage", "Script.ShowMessage", "Script.Comment");
}
