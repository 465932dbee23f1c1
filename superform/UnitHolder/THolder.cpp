// The holder's value and its buttons. Frame.cpp holds its looks and its mouse.

#include "superform/UnitHolder/THolder.h"

#include <algorithm>

#include <QLineEdit>
#include <QToolButton>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "core/UnitXmlDoc/Walk.h"
#include "platform/system/Prompts.h"
#include "superform/EmbeddedDefinition.h"
#include "superform/UnitSlot.h"
#include "superform/UnitSuForm/Documents.h"
#include "superform/UnitSuForm/TSuperForm.h"
#include "widgets/UnitTaskCenter/StandardTasks.h"

namespace {

constexpr int MaxMeasure = 32'767;

int MeasureOr(const TXmlDoc& window, std::string_view name, int current) {
    const std::optional<int> measure = ParseInteger(window.PeekAttributeText(name));
    return measure ? std::clamp(*measure, -MaxMeasure, MaxMeasure) : current;
}

/// The bus carries only UTF-8 without NULs. A document with other bytes, such as an attachment's, is written anew with
/// character references in place of raw texts.
std::string FitForTheBus(std::string text) {
    if (text.find('\0') == std::string::npos && ToUtf8(text) == text) {
        return text;
    }
    TXmlDoc document;
    document.LoadFromString(text);
    Walk(document, [](TXmlDoc& node, std::size_t) {
        node.DeleteAttribute("_enctype");
        return true;
    });
    return document.SaveToString();
}

}  // namespace

THolder::THolder(QWidget* parent) : QFrame(parent), txtCaption(new QLineEdit(this)) {
    setAutoFillBackground(true);
    setMouseTracking(true);
    ShowCursorFor(THitTest::Caption);
    BuildTitleBar();
    SetLanguage(0);
    connect(txtCaption, &QLineEdit::textEdited, this, [this](const QString& caption) {
        FValue.SetAttributeText("Caption", ToText(caption));
        Changed();
    });
}

THolder::~THolder() {
    delete FForm.data();  // while its events still have a holder to go to
}

void THolder::SetDefinition(std::string_view text) {
    FDefinition = DecodeDefinition(text);
    SetValue({});
}

std::string THolder::GetValue() {
    if (!StoreContent()) {
        return {};
    }
    FValue.SetName("HolderData");
    return FValue.SaveToString();
}

void THolder::SetValue(std::string_view text) {
    if (text.empty()) {
        FValue.Clear();
        StoreGeometry();
    } else {
        LoadDocument(FValue, text);
    }
    delete FForm.data();
    txtCaption->setText(ToQString(FValue.PeekAttributeText("Caption")));
    txtCaption->setCursorPosition(0);
    ApplyWindowState(WindowState());
}

void THolder::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    txtCaption->setReadOnly(readOnly);
    cmdTrash->setEnabled(!readOnly);
    ShowCursorFor(THitTest::Caption);
    if (FForm) {
        FForm->SetReadOnly(readOnly);
    }
}

TWindowState THolder::WindowState() const {
    return FValue.Peek("Window").PeekAttributeText("State") == "Minimized" ? TWindowState::Minimized
                                                                           : TWindowState::Normal;
}

void THolder::SetWindowState(TWindowState state) {
    const QPointer<THolder> self(this);
    FValue.Item("Window").SetAttributeText("State", state == TWindowState::Minimized ? "Minimized" : "Normal");
    ApplyWindowState(state);
    if (self) {
        Changed();
    }
}

void THolder::ApplyWindowState(TWindowState state) {
    const TXmlDoc& window = FValue.Peek("Window");
    const bool minimized = state == TWindowState::Minimized;
    setGeometry(MeasureOr(window, "Left", x()), MeasureOr(window, "Top", y()), MeasureOr(window, "Width", width()),
                minimized ? TitleHeight() : MeasureOr(window, "Height", height()));
    if (minimized && StoreContent()) {
        delete FForm.data();
    } else if (!minimized && !FForm) {
        BuildSuperForm();
    }
}

std::string THolder::BuildFormText() const {
    TXmlDoc document;
    LoadDocument(document, FDefinition);
    if (const std::string& content = FValue.Peek("Content").Text(); !content.empty()) {
        LoadDocument(document.Item("Data"), content);
    }
    return document.SaveToString();
}

void THolder::BuildSuperForm() {
    const std::string text = BuildFormText();
    const QPointer<TSuperForm> form = FForm = new TSuperForm(this);
    form->setAttribute(Qt::WA_NoMousePropagation);
    form->setCursor(Qt::ArrowCursor);
    form->OnChange = [this](TSuperForm&) { Changed(); };
    form->hide();
    Realign();
    form->LoadFromText(text);
    if (form) {
        form->show();
        if (FReadOnly) {
            form->SetReadOnly(true);
        }
        TakeGuideColor();
    }
}

/// Collecting can run scripts. False when the holder has ended meanwhile.
bool THolder::StoreContent() {
    const QPointer<THolder> self(this);
    const QPointer<TSuperForm> form = FForm;
    if (!form || !form->Modified()) {
        return true;
    }
    form->CollectData();
    if (form) {
        TXmlDoc& content = FValue.Item("Content");
        content.SetText(form->Document().Item("Data").SaveToString());
        content.SetEncType("length");
    }
    return !self.isNull();
}

void THolder::StoreGeometry() {
    TXmlDoc& window = FValue.Item("Window");
    window.Attribute("Left").SetAsInteger(x());
    window.Attribute("Top").SetAsInteger(y());
    window.Attribute("Width").SetAsInteger(width());
    if (WindowState() == TWindowState::Normal) {
        window.Attribute("Height").SetAsInteger(height());
    }
}

void THolder::Changed() const {
    if (OnChange) {
        OnChange();
    }
}

void THolder::cmdTrashClick() {
    bool avoidFree = false;
    if (OnBeforeClose) {
        OnBeforeClose(*this, avoidFree);
    }
    if (!avoidFree) {
        ScheduleStandardTask(*this, TStandardTask::Free);
    }
}

void THolder::cmdMinimizeClick() {
    SetWindowState(WindowState() == TWindowState::Normal ? TWindowState::Minimized : TWindowState::Normal);
}

/// The holder may end while its form is collected or the target is picked.
void THolder::cmdSendClick() {
    const QPointer<THolder> self(this);
    const std::string failedText = FSendFailedText;
    const std::string text = FitForTheBus(FForm ? FForm->SaveToText() : BuildFormText());
    try {
        TSlotPlug().Send({}, text, self ? window() : nullptr);
    } catch (const EExchangeError& error) {
        ShowMessageBox(failedText.empty() ? error.what() : failedText, TMessageKind::Warning);
    }
}
