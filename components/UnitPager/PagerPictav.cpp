// The picture pages of a pager.

#include <QPointer>
#include <QScopeGuard>

#include "components/FormDesktopCapture/TFrmDesktopCapture.h"
#include "components/FormPictavoScanProp/TFrmPictavoScanProp.h"
#include "components/UnitPager/TPager.h"
#include "components/UnitPager/TPagerComponent.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "components/UnitPrintCenter/TPrintCenter.h"
#include "core/UnitUtils/TNameValueList.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "widgets/TModal.h"

using namespace std::chrono_literals;

namespace {

constexpr std::string_view PicturePrefix = "pctv:/";

class TPagerComponentPictav final : public TPagerComponent {
public:
    TPagerComponentPictav(TPager& pager, QWidget& parent)
        : TPagerComponent(pager),
          FBox(new TPictavoBox(&parent)),
          FFilesTask("PagerPictav", [this] { LoadChosenFiles(); }, {.Delay = 10ms}) {
        FBox->setObjectName("pctPage");
        Hook(*FBox);
        FBox->OnChange = [this] { Changed(); };
        FBox->OnFilesChosen = [this](const std::vector<std::string>& files) {
            FFiles = files;
            FFilesTask.Start();
        };
        FBox->OnScanRequest = [this] {
            TModal<TFrmPictavoScanProp> dialog(&Pager());
            dialog->Setup(Pager(), *FBox);
            dialog->ShowDialog();
        };
        FBox->SetToolBar(false);
        FBox->SetToolBarVisible(false);
        FBox->HideToolBarToggler();
    }

    ~TPagerComponentPictav() override { FFilesTask.Stop(); }

    void SetValue(const std::string& text) override {
        FBox->SetValue(text);
        SetModified(false);
    }
    std::string GetValue() const override { return FBox->GetValue(); }
    void UpdateReadOnly() override { FBox->SetLocked(Pager().ContentLocked()); }
    void SetLanguage(int language) override { FBox->SetLanguage(language); }
    QWidget& Widget() const override { return *FBox; }
    TPictavoBox* PictureBox() const override { return FBox; }

    TValueAnswer QueryValue(const TValueQuery& query) override;
    void Capture() override;

private:
    /// The events that a hidden box of a multi-page print needs as well.
    void Hook(TPictavoBox& box) {
        box.OnChangeReason = [this](TPictureChangeReason) { SetModified(true); };
        box.OnQueryPrintInfo = [this](TNameValueList& params) { QueryPrintInfo(params); };
        box.OnPrintRequest = [this](TNameValueList& params) { PrintPages(params); };
    }

    void QueryPrintInfo(TNameValueList& params) const;
    void PrintPages(TNameValueList& params);
    void LoadChosenFiles();

    TPictavoBox* FBox;
    std::vector<std::string> FFiles;
    TTask FFilesTask;
    std::unique_ptr<TFrmDesktopCapture> FCapture;
    std::string FPrintSettings;  ///< of a multi-page print under way
};

/// The pictures of all pages, each as its encoded picture with its type.
TValueAnswer TPagerComponentPictav::QueryValue(const TValueQuery& /*query*/) {
    Pager().StorePage();
    TXmlDoc answer("Pager");
    TXmlDoc& items = answer.ChildNamed("Items");
    const TXmlDoc& pages = Pager().Document()->Peek("Pages");
    for (const TXmlDoc& page : pages.Children()) {
        TXmlDoc& item = items.AddChild("Item");
        const std::string& comp = page.Peek("Comp").Text();
        if (comp.size() > PicturePrefix.size()) {
            const TNameValueList value =
                TNameValueList::FromCommaText(std::string_view(comp).substr(PicturePrefix.size()));
            TXmlDoc& image = item.ChildNamed("Image");
            image.SetAttributeText("Type", value.Value("IType"));
            image.SetEncType("length");
            image.SetText(value.Value("Image"));
        }
    }
    return answer.SaveToString();
}

void TPagerComponentPictav::QueryPrintInfo(TNameValueList& params) const {
    if (!FPrintSettings.empty()) {
        params = TNameValueList::FromCommaText(FPrintSettings);
        return;
    }
    params.SetValue("Mode", "QueryInfo");
    params.SetValue("MultiPage", "1");
    params.SetValue("MaxPages", std::to_string(Pager().PageCount()));
    params.SetValue("CurrPage", std::to_string(Pager().CurrentPage() + 1));
}

/// Prints the chosen pages into one document, through a hidden box that the kept settings let print without asking.
/// The document is ended whatever happens on its pages.
void TPagerComponentPictav::PrintPages(TNameValueList& params) {
    params.SetValue("Mode", "PrintNoPrompt");
    params.SetValue("CurrPrintJob", "1");
    FPrintSettings = params.CommaText();
    const auto forget = qScopeGuard([this] { FPrintSettings.clear(); });
    Pager().StorePage();
    const int count = Pager().PageCount();
    const auto number = [](const std::string& text, int fallback) {
        try {
            return text.empty() ? fallback : std::stoi(text);
        } catch (const std::exception&) {
            return fallback;
        }
    };
    const int first = std::max(1, number(params.Value("FirstPage"), 1));
    const int last = std::min(count, number(params.Value("LastPage"), count));
    TPictavoBox box(&Pager());  // not beside the shown box, whose splitter would make room for it
    box.hide();
    box.SetLanguage(FBox->Language());
    box.OnQueryPrintInfo = [this](TNameValueList& settings) { QueryPrintInfo(settings); };
    TPrintCenter& printer = PrintCenter();
    if (printer.BeginDoc()) {
        try {
            const TXmlDoc& pages = Pager().Document()->Peek("Pages");
            for (int i = first - 1; i <= last - 1 && printer.Printing(); ++i) {
                if (i > first - 1) {
                    printer.NewPage();
                }
                box.SetValue(pages.Peek(i).Peek("Comp").Text());
                if (!box.PrintImage()) {
                    break;  // a page that fails ends the print with the pages before it
                }
            }
        } catch (const std::exception&) {
            // as a page that fails
        }
        if (printer.Printing()) {
            printer.EndDoc();
        }
    }
}

/// Each chosen file goes to a page of its own, all in the stored format that the user chooses before the first.
void TPagerComponentPictav::LoadChosenFiles() {
    const std::vector<std::string> files = std::move(FFiles);
    FFiles.clear();
    std::optional<TPictureType> format;
    for (const std::string& file : files) {
        if (Modified()) {
            Pager().ExecuteCommand(TPagerCommand::NewPage);
        }
        if (!format) {
            FBox->ChooseStoredFormat();
            format = FBox->PictureType();
        }
        TPictavoDefaults::Instance().DefaultPictureType = *format;
        FBox->LoadFromFile(file, TPictureChangeReason::Load);
    }
    Pager().StorePage();
    SetModified(false);
}

/// A capture lands on the shown page when that has no picture yet, else on a new page after it.
void TPagerComponentPictav::Capture() {
    if (!FCapture) {
        FCapture = std::make_unique<TFrmDesktopCapture>(&Pager());
        FCapture->OnCapture = [this](TFrmDesktopCapture&, const QImage& bitmap) {
            if (FBox->HasImage()) {
                Pager().ExecuteCommand(TPagerCommand::NewPage);
            }
            FBox->AssignBitmap(bitmap, TPictureChangeReason::Paste);
            Pager().StorePage();
        };
    }
    FCapture->SetLanguage(Pager().Language());
    FCapture->Show(false);
}

}  // namespace

std::unique_ptr<TPagerComponent> NewPagerComponentPictav(TPager& pager, QWidget& parent) {
    return std::make_unique<TPagerComponentPictav>(pager, parent);
}
