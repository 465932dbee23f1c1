// The script commands that reach beyond the form, with the user's rights.

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "platform/system/Processes.h"
#include "platform/system/TAutomationObject.h"
#include "signature/cms/SigningRequest.h"
#include "signature/stores/UnitCAPICOM.h"
#include "superform/TRunStep.h"
#include "superform/UnitSuForm/Documents.h"
#include "superform/UnitSuForm/TSuperFormMacroScript.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"
#include "superform/UnitSuForm/macros/BuiltInMacros.h"

namespace {

class TSuperFormMacroScriptCommandShell : public TSuperFormMacroScriptCommand {
public:
    void ExecuteNode(const TXmlDoc& node) override {
        if (const std::optional<std::string> url = ResolveResourceRef(node.PeekAttributeText("URL"))) {
            TRunStep::Spend(TRunCost::Interruption);
            ShellOpenDocument(*url);
        }
    }
};

class TSuperFormMacroScriptCommandSignData : public TSuperFormMacroScriptCommand {
public:
    void ExecuteNode(const TXmlDoc& node) override {
        const std::string der = BuildSignRequest(RequestOf(node)).value_or("");
        TRunStep::Spend(TRunCost::Interruption);
        if (QWidget* output = Viewer() ? Viewer()->FindControlByName(node.PeekAttributeText("Output")) : nullptr) {
            Viewer()->SetControlValue(*output, RecodeText(der, TEncoding::Hex, TEncoding::Base64));
        }
        if (Form()) {
            Form()->Changed();
        }
    }

private:
    TSignRequest RequestOf(const TXmlDoc& node) const {
        const std::string signer = ResolveResourceRef(node.PeekAttributeText("Signer")).value_or("");
        return {.CertificateCode = signer.empty() ? DefaultSignerCode() : signer,
                .ContentType = node.PeekAttributeText("ContentType"),
                .Content = ResolveResourceRef(node.PeekAttributeText("Content")).value_or(""),
                .Binary = node.PeekAttribute("Binary").GetAsBoolean(),
                .Hash = node.PeekAttributeText("HashAlgorithm"),
                .Policy = node.PeekAttributeText("Policy"),
                .Commitment = node.PeekAttributeText("Commitment"),
                .SigningTime = node.PeekAttribute("SigningTime").GetAsBoolean(),
                .Detached = node.PeekAttribute("Dettached").GetAsBoolean(),
                .DocumentName = node.PeekAttributeText("DocName"),
                .DocumentDescription = node.PeekAttributeText("DocDescription"),
                .ExtraAttributes = ExtraAttributesOf(node)};
    }

    std::vector<std::string> ExtraAttributesOf(const TXmlDoc& node) const {
        std::vector<std::string> extras;
        for (const TXmlDoc& attribute : node.Attributes()) {
            const bool isExtra = StartsWithText(attribute.Name(), "ATTRIBUTE.");
            if (auto value = isExtra ? ResolveResourceRef(attribute.Text()) : std::nullopt) {
                extras.push_back(std::move(*value));
            }
        }
        return extras;
    }
};

/// An automation object that is created when it is first called, or at the next call if that has failed.
class TCacheableActiveXObj {
public:
    explicit TCacheableActiveXObj(std::string progId) : FProgId(std::move(progId)) {}

    /// The answer is empty after any failure.
    std::string Execute(std::string parameters) {
        if (!FObject) {
            FObject = TAutomationObject::Create(FProgId);
        }
        std::string answer;
        if (FObject) {
            FObject->Call("Execute", {&parameters, &answer});
        }
        return answer;
    }

private:
    std::string FProgId;
    std::unique_ptr<TAutomationObject> FObject;
};

class TSuperFormMacroScriptCommandCallActiveX : public TSuperFormMacroScript {
public:
    TSuperFormMacroScriptCommandCallActiveX() : TSuperFormMacroScript(TMacroKind::ScriptCommand) {}

    void ExecuteNode(const TXmlDoc& node) override {
        TRunStep::Spend(TRunCost::OutsideCall);
        const std::string parameters = ParameterText(node);
        if (Viewer() && Form()) {
            const std::string text = ObjectFor(node)->Execute(parameters);
            TXmlDoc answer;
            LoadDocument(answer, text);
            RunScriptNode(answer.Peek("Script"));
        }
    }

private:
    using TObjectPointer = std::shared_ptr<TCacheableActiveXObj>;

    TObjectPointer ObjectFor(const TXmlDoc& node) const {
        const std::string& progId = node.PeekAttributeText("ClassName");
        auto object = std::make_shared<TCacheableActiveXObj>(progId);
        if (node.PeekAttributeText("Cacheable") != "1") {
            return object;
        }
        return std::any_cast<TObjectPointer>(Form()->Objects.try_emplace("ActiveX." + progId, object).first->second);
    }

    std::string ParameterText(const TXmlDoc& node) const {
        TXmlDoc document(node.PeekAttributeText("ID"));
        for (const TXmlDoc& source : node.Peek("Params").Children()) {
            TXmlDoc& parameter = document.Item("Params").AddChild(source.Name());
            parameter.SetEncType("length");
            if (Viewer()) {
                FillParameter(parameter, source);
            }
            parameter.SetText(ToUtf8(parameter.Text()));  // all that the bus carries, and so what the length must count
        }
        return document.SaveToString();
    }

    void FillParameter(TXmlDoc& parameter, const TXmlDoc& source) const {
        const std::string& type = source.PeekAttributeText("Type");
        QWidget* control = Viewer()->FindControlByFieldName(source.PeekAttributeText("FieldName"));
        if (type == "Literal") {
            parameter.SetText(source.PeekAttributeText("Value"));
        } else if (type == "FormName") {
            parameter.SetText(Viewer()->FormCaption);
        } else if (type == "FieldValue" && control) {
            parameter.SetText(Viewer()->GetControlValue(*control));
        } else if (type == "GridRows" && control) {
            Viewer()->CallDataGrid(*control, "GridRows", source, parameter);
        } else if (type == "Resource") {
            parameter.SetText(GetStringValue(source.PeekAttributeText("ResName")).value_or(""));
        }
    }
};

}  // namespace

void RegisterOutsideCommands() {
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandShell>("Script.Shell");
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandSignData>("Script.SignData");
    RegisterSuperFormMacro<TSuperFormMacroScriptCommandCallActiveX>("Script.CallActiveXLib");
}
