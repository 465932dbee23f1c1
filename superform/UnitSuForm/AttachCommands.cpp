// What the buttons of a TAttachManager do. While a dialog is open, a task may delete the manager.

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "platform/system/Paths.h"
#include "platform/system/Prompts.h"
#include "superform/FormAttachExtractor/AttachmentFiles.h"
#include "superform/FormAttachExtractor/TFrmAttachExtractor.h"
#include "superform/UnitSuForm/TAttachList.h"
#include "superform/UnitSuForm/TAttachManager.h"
#include "superform/UnitSuForm/TAttachManagerProperties.h"
#include "superform/UnitSuForm/TSuperForm.h"
#include "superform/UnitSuForm/TSuperFormWindow.h"
#include "widgets/TModal.h"
#include "widgets/UnitUtils/FileDialogs.h"

void TAttachManager::AddClick() {
    if (FReadOnly) {
        return;
    }
    if (TAttachManagerProperties::Instance().Templates.HasChildren()) {
        FMenu->popup(FAdd->mapToGlobal(QPoint(0, FAdd->height() + 1)));
    } else {
        AddFiles();
    }
}

void TAttachManager::AddFiles() {
    const QPointer self = this;
    const auto paths = TFileDialog{.Owner = window(), .Filter = GetText("OpenDlgFilter")}.AskToOpenSeveral();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const TXmlDoc* last = nullptr;
    for (auto path = paths.begin(); path != paths.end() && self; ++path) {
        const TXmlDoc* added = AddFile(*path);
        last = added ? added : last;
    }
    QGuiApplication::restoreOverrideCursor();
    if (self && last) {
        RefreshList(last);
        FList->setFocus();
        Changed();
    }
}

/// None, after a message, for a file that cannot be attached.
TXmlDoc* TAttachManager::AddFile(const std::string& path) {
    std::string content = EncodeAttachment(path);
    if (content.empty()) {
        ShowMessageBox(FormatText(GetText("CannotLoad"), {path}));
        return nullptr;
    }
    const std::string name = FileNameOf(path);
    const std::string caption = FreeCaption([&name](const std::string& number) {
        return number.empty() ? name : FormatText("%s (%d)%s", {WithoutExtension(name), number, ExtensionOf(name)});
    });
    return &AddAttachment(caption, caption, std::move(content), MimeTypeOfExtension(ExtensionOf(name)));
}

void TAttachManager::AddFromTemplate(const TXmlDoc& source) {
    std::string pattern = source.PeekAttributeText("DefCaption");
    pattern += FormatText(pattern, {"1"}) == FormatText(pattern, {"2"}) ? " %s" : "";
    const std::string caption =
        FreeCaption([&pattern](const std::string& number) { return std::string(Trim(FormatText(pattern, {number}))); });
    RefreshList(&AddAttachment(caption, source.PeekAttributeText("Name"), source.PeekAttributeText("Content"),
                               source.PeekAttributeText("MimeType")));
    const QPointer self = this;
    SaveClick();
    if (self) {
        Changed();
    }
}

/// The first that no attachment has, of the captions without a number, with 2, with 3 and so on.
std::string TAttachManager::FreeCaption(const std::function<std::string(const std::string& number)>& propose) const {
    std::string caption = propose("");
    for (int number = 2; FAttachments.FindByAttribute("Caption", caption); ++number) {
        caption = propose(std::to_string(number));
    }
    return caption;
}

void TAttachManager::RemoveClick() {
    const QPointer self = this;
    if (FReadOnly || FList->Selection().empty() ||
        ShowMessageBox(GetText("RemoveAsk"), TMessageKind::YesNo) == TMessageButton::No || !self) {
        return;
    }
    const std::vector<TXmlDoc*> selection = FList->Selection();
    FList->clear();
    for (const TXmlDoc* attachment : selection) {
        FAttachments.DeleteNode(attachment);
    }
    RefreshList();
    Changed();
}

void TAttachManager::SaveClick() {
    const QPointer self = this;
    std::vector<TXmlDoc*> selection = FList->Selection();
    const bool isSingle = selection.size() == 1;
    if (std::erase_if(selection, [this](const TXmlDoc* each) { return IsOfType(*each, "SecIfxMime"); }) > 0) {
        ShowMessageBox(GetText("SecAttAvoidSave"));
    }
    if (!self || selection.empty()) {
        return;
    }
    if (isSingle && IsOfType(*selection.front(), "IfxMime")) {
        OpenNestedSuperForm(selection.front()->Item("Content"));
    } else {
        Extract(selection);
    }
}

/// Without the string table, no type has a meaning of its own.
bool TAttachManager::IsOfType(const TXmlDoc& attachment, std::string_view key) const {
    const std::string& type = attachment.PeekAttributeText("MimeType");
    return !type.empty() && type == GetText(key);
}

void TAttachManager::Extract(const std::vector<TXmlDoc*>& attachments) {
    const TModal<TFrmAttachExtractor> extractor(this);
    for (const TXmlDoc* attachment : attachments) {
        extractor->AddAttachment(*attachment);
    }
    extractor->Execute();
}

void TAttachManager::OpenNestedSuperForm(TXmlDoc& content) {
    const TModal<TSuperFormWindow> window(this);
    const QPointer form = &window->Form();
    const QRect desktop = screen()->geometry();
    window->ClosesOnEscape = true;
    window->resize(desktop.size() * 2 / 3);
    window->move(desktop.center() - window->rect().center());
    form->SetReadOnly(FReadOnly);
    form->LoadFromText(content.Text());
    if (form) {
        window->setWindowTitle(ToQString(form->GetTitle()));
        window.ShowModal();
    }
    if (std::string text = form && form->Modified() ? form->SaveToText() : ""; form && !text.empty()) {
        content.SetText(std::move(text));
        Changed();
    }
}
