#include "widgets/UnitSelector/TSelector.h"

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Unicode.h"
#include "widgets/UnitSelector/Resources.h"

TSelector::TSelector(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    resize(23, 22);
    SetLanguage({});
    connect(this, &QToolButton::clicked, this, &TSelector::Click);
}

void TSelector::SetLanguage(std::string code) {
    setIcon(QPixmap::fromImage(MaskedBitmap(ResourceCenter().CreateBitmap(SelectorPicture, code))));
    setAccessibleName(ToQString(ResourceCenter().GetStringTable(SelectorTable, code).Get(SelectorCaption)));
    FPrompter.Language = std::move(code);
}

void TSelector::SetLanguageIndex(int index) {
    SetLanguage(std::string(LanguageCode(index)));
}

void TSelector::Click() {
    if (OnClick) {
        OnClick();
    }
    FPrompter.OnChange = OnChange;
    FPrompter.Execute();
}
