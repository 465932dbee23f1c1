// The macros that work on a picture box of the macro's form.

#include <stdexcept>

#include "components/UnitPictavoBox/Registration.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "superform/UnitSuForm/TSuperFormMacro.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"

namespace {

constexpr std::string_view NestedPictureType = "_sys:ifxPictavo";

/// Finds the box that the parameter "Pictavo" names. A control of that name that is no picture box is an error.
class TSuperFormMacroPictavo : public TSuperFormMacro {
public:
    void Execute() override {
        const std::string name = MacroArgs().Value("Pictavo");
        QWidget* control = Viewer() ? Viewer()->FindControlByName(name) : nullptr;
        FBox = dynamic_cast<TPictavoBox*>(control);
        if (control && !FBox) {
            throw std::invalid_argument("The control " + name + " is no picture box");
        }
    }

protected:
    TPictavoBox* Box() const { return FBox; }

private:
    QPointer<TPictavoBox> FBox;
};

class TSuperFormMacroPictavoCleaner final : public TSuperFormMacroPictavo {
public:
    void Execute() override {
        TSuperFormMacroPictavo::Execute();
        if (Box()) {
            Box()->ClearImage();
        }
    }
};

class TSuperFormMacroPictavoEditor final : public TSuperFormMacroPictavo {
public:
    void Execute() override {
        TSuperFormMacroPictavo::Execute();
        if (Box()) {
            Box()->EditImage();
        }
    }
};

/// The picture that the host, or the form, knows by the name "ResName"; without one, the user chooses a file. A found
/// picture has not just been read by the picture routines, so it takes no resolution from them.
class TSuperFormMacroPictavoFinder final : public TSuperFormMacroPictavo {
public:
    void Execute() override {
        TSuperFormMacroPictavo::Execute();
        if (!Box()) {
            return;
        }
        const std::string name = MacroArgs().Value("ResName");
        const TValueAnswer answer = QueryValue({.Name = name, .ValueType = TValueType::Picture});
        if (!Box()) {
            return;
        }
        if (const std::optional<QImage> picture = AnswerAs<QImage>(answer)) {
            Box()->AssignBitmap(*picture, TPictureChangeReason::Load, TResolution());
        } else {
            Box()->LoadImage(false);
        }
    }
};

/// The picture of the box "SourcePictavo" on the guide form of a document that the host hands over by the name
/// "ResName"; without one, the user chooses a file.
class TSuperFormMacroPictavoFinderIFX final : public TSuperFormMacroPictavo {
public:
    void Execute() override {
        TSuperFormMacroPictavo::Execute();
        if (!Box()) {
            return;
        }
        const std::string name = MacroArgs().Value("ResName");
        const std::optional<std::string> document =
            AnswerAs<std::string>(QueryValue({.Name = name, .ValueType = NestedPictureType}));
        if (!Box()) {
            return;
        }
        if (!document) {
            Box()->LoadImage(false);
            return;
        }
        if (!Form()) {
            return;  // no form to hold the document while its picture is sought
        }
        const std::optional<QImage> picture = PictureOf(*document, MacroArgs().Value("SourcePictavo"));
        if (picture && Box()) {
            Box()->AssignBitmap(*picture, TPictureChangeReason::Load, TResolution());
        }
    }

private:
    std::optional<QImage> PictureOf(const std::string& document, const std::string& sourceName) const {
        const QPointer<TSuperForm> hidden = new TSuperForm(Form());
        hidden->hide();
        std::optional<QImage> picture;
        bool noPictureBox = false;
        try {
            hidden->LoadFromText(document);
            const TFormViewer* guide = hidden ? hidden->FindViewerByClass("Guide") : nullptr;
            QWidget* control = guide ? guide->FindControlByName(sourceName) : nullptr;
            const auto* source = dynamic_cast<TPictavoBox*>(control);
            noPictureBox = control && !source;
            picture = source ? std::optional(source->Picture()) : std::nullopt;
        } catch (const std::exception&) {
            picture.reset();
        }
        delete hidden.data();
        if (noPictureBox) {
            throw std::invalid_argument("The control " + sourceName + " is no picture box");
        }
        return picture;
    }
};

}  // namespace

void RegisterPictavoMacros() {
    RegisterSuperFormMacro<TSuperFormMacroPictavoCleaner>("PictavoCleaner");
    RegisterSuperFormMacro<TSuperFormMacroPictavoEditor>("PictavoEditor");
    RegisterSuperFormMacro<TSuperFormMacroPictavoFinder>("PictavoFinder");
    RegisterSuperFormMacro<TSuperFormMacroPictavoFinderIFX>("PictavoFinderIFX");
}
