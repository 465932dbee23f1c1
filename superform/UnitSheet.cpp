#include "superform/UnitSheet.h"

#include <QBoxLayout>

#include "core/UnitEncode/Encodings.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "platform/desktop/sheet/TF1Book.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"

using namespace std::chrono_literals;

namespace {

class TSheetElement final : public TComponentElementOf<TSheet> {
public:
    explicit TSheetElement(TFormViewer& viewer) : TComponentElementOf(viewer) {}
};

}  // namespace

TSheet::TSheet(QWidget* parent)
    : QFrame(parent), FBook(new TF1Book(this)), FSheetLoad("SheetLoad", [this] { LoadBook(); }, {.Delay = 100ms}) {
    FBook->setObjectName("Book");
    FBook->OnModified = [this] { BookModified(); };
    FBook->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins({});
    fill->addWidget(FBook);
    SetLanguage(0);
}

void TSheet::SetLanguage(int language) {
    FLanguage = language;
    FBook->SetClosedNotice(
        ResourceCenter().GetStringTable("SuperFormSheet", LanguageCode(language)).Get("NotEditable"));
}

std::string TSheet::GetValue() {
    const std::optional<std::string> file = FModified ? FBook->Write() : std::nullopt;
    return file ? EncodeString(*file, TEncoding::Mime64) : FValue;
}

void TSheet::SetValue(std::string text) {
    FValue = std::move(text);
    FModified = false;
    FSheetLoad.Start();
}

void TSheet::LoadBook() {
    if (FValue.empty()) {
        FBook->Read({});
    } else if (const std::optional<std::string> file = TryDecodeText(FValue, TEncoding::Detect)) {
        FBook->Read(*file);
    } else {
        FBook->Close();
    }
}

/// While a load is due the book still shows the value before, and an edit of that must not replace the new one.
void TSheet::BookModified() {
    if (FSheetLoad.IsScheduled()) {
        return;
    }
    FModified = true;
    if (OnChange) {
        OnChange();
    }
}

void RegisterSheetElement(TElementTypes& types) {
    types.Register<TSheetElement>("Sheet");
}
