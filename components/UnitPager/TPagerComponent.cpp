#include "components/UnitPager/TPagerComponent.h"

#include <QPlainTextEdit>

#include "components/UnitPager/TPager.h"
#include "components/UnitRichTextBox/TRichTextBox.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"

namespace {

/// Plain text in a fixed-width font.
class TPagerComponentMemo final : public TPagerComponent {
public:
    TPagerComponentMemo(TPager& pager, QWidget& parent) : TPagerComponent(pager), FMemo(new QPlainTextEdit(&parent)) {
        FMemo->setObjectName("memPage");
        QFont font("Courier New", 9);
        font.setStyleHint(QFont::TypeWriter);
        FMemo->setFont(font);
        QObject::connect(FMemo, &QPlainTextEdit::textChanged, FMemo, [this] {
            if (!FSetting) {
                Changed();
            }
        });
    }

    void SetValue(const std::string& text) override {
        FSetting = true;
        FValue = text;
        FShown = ToQString(text);
        FMemo->setPlainText(FShown);
        FSetting = false;
    }

    /// A text that is not UTF-8 is shown as Windows-1252, and kept as it came until the user changes it.
    std::string GetValue() const override {
        const QString text = FMemo->toPlainText();
        return text == FShown ? FValue : ToText(text);
    }
    void UpdateReadOnly() override { FMemo->setReadOnly(Pager().ContentLocked()); }
    QWidget& Widget() const override { return *FMemo; }

private:
    QPlainTextEdit* FMemo;
    std::string FValue;
    QString FShown;
    bool FSetting = false;
};

/// Rich text, without the box's own frame.
class TPagerComponentSuperRTF final : public TPagerComponent {
public:
    TPagerComponentSuperRTF(TPager& pager, QWidget& parent) : TPagerComponent(pager), FBox(new TRichTextBox(&parent)) {
        FBox->setObjectName("rtbPage");
        FBox->SetInnerBorderStyle(true);
        FBox->OnChange = [this] { Changed(); };
    }

    void SetValue(const std::string& text) override { FBox->SetValue(text); }
    std::string GetValue() const override { return FBox->GetValue(); }
    void UpdateReadOnly() override { FBox->SetReadOnly(Pager().ContentLocked()); }
    void SetLanguage(int language) override { FBox->SetLanguage(language); }
    QWidget& Widget() const override { return *FBox; }

private:
    TRichTextBox* FBox;
};

}  // namespace

std::unique_ptr<TPagerComponent> NewPagerComponentPictav(TPager& pager, QWidget& parent);

std::unique_ptr<TPagerComponent> CreatePagerComponent(std::string_view kind, TPager& pager, QWidget& parent) {
    if (SameText(kind, "MEMO")) {
        return std::make_unique<TPagerComponentMemo>(pager, parent);
    }
    if (SameText(kind, "PICTAV")) {
        return NewPagerComponentPictav(pager, parent);
    }
    if (SameText(kind, "SUPERRTF")) {
        return std::make_unique<TPagerComponentSuperRTF>(pager, parent);
    }
    return nullptr;
}
