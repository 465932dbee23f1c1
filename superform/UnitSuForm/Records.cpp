// How a TSuperForm brings its records into viewers, and gets them back.

#include <algorithm>

#include "core/UnitUtils/Strings.h"
#include "platform/system/Prompts.h"
#include "superform/TRunStep.h"
#include "superform/UnitSuForm/Documents.h"
#include "superform/UnitSuForm/TRecordLayout.h"
#include "superform/UnitSuForm/TShownRecord.h"

namespace {

constexpr int UnreadableLeft = 10;

TRecordStyle StyleOf(const TXmlDoc& definition) {
    const TXmlDoc& appearance = definition.Peek("Definition\\Appearance");
    const std::string& left = appearance.PeekAttributeText("Left");
    return {.Caption = definition.PeekAttributeText("Caption"),
            .HasRule = appearance.PeekAttributeText("Line") != "0",
            .HasLabel = appearance.PeekAttributeText("Label") != "0",
            .Left = left.empty() ? std::nullopt : std::optional(ParseInteger(left).value_or(UnreadableLeft)),
            .FillsHost = definition.PeekAttributeText("Align") == "Client"};
}

TLayoutKind LayoutKindOf(const TXmlDoc& document) {
    if (document.PeekAttributeText("Layout") == "Tab") {
        return TLayoutKind::Tabs;
    }
    return document.Peek("Data").ChildCount() == 1 ? TLayoutKind::Single : TLayoutKind::Headed;
}

int SideOf(const TXmlDoc& document, std::string_view attribute) {
    return std::min(document.PeekAttribute(attribute).GetAsInteger(), QWIDGETSIZE_MAX);
}

/// What goes wrong with one record is shown, and does not keep the user from the others.
bool Succeeds(const std::function<void()>& work) try {
    work();
    return true;
} catch (const std::exception& error) {
    TRunStep::Spend(TRunCost::Interruption);
    ShowMessageBox(error.what());
    return false;
}

}  // namespace

void TSuperForm::Rebuild() {
    const QPointer self = this;
    BeginUpdate();
    for (const TXmlDoc& record : FDocument.Peek("Data").Children()) {
        FRecords.emplace_back(std::make_shared<TRecord>())->Loaded.CopyFrom(record);
    }
    FLayout = new TRecordLayout(LayoutKindOf(FDocument), this);
    const QPointer layout = FLayout;
    if (const TRunStep step(TRunCost::Form); step.IsAllowed()) {
        ShowRecords();
    }
    if (layout) {
        FinishRebuild();
    }
    if (self) {
        EndUpdate();
    }
}

void TSuperForm::ShowRecords() {
    const QPointer layout = FLayout;
    for (const auto& record : std::vector(FRecords)) {
        if (const TXmlDoc* definition = layout ? FindFormDefinition(record->FormKey()) : nullptr) {
            AddRecordViewer(*record, *definition);
        }
    }
}

/// Each call of the viewer may end it, and then the document and this panel may be gone too.
void TSuperForm::AddRecordViewer(TRecord& record, const TXmlDoc& definition) {
    const TRecordStyle style = StyleOf(definition);
    const bool allowsAttachments = definition.PeekAttributeText("AllowAttachs") == "1";
    const bool resizesAttachments = definition.PeekAttributeText("ResizeAttachs") == "1";
    const TXmlDoc& attachments = record.Loaded.Peek("Attachs");
    const bool isClosed = !attachments.PeekAttributeText("ReadOnly").empty() && !attachments.HasChildren();
    // A form that takes no attachments shows none, but must not lose those that the record holds.
    record.HidesAttachments = allowsAttachments ? isClosed : record.Loaded.HasChild("Attachs");

    const QPointer<TFormViewer>& viewer = record.Viewer = NewViewer(record, FLayout->BeginRecord(style));
    viewer->FormCaption = style.Caption;
    viewer->BeginLoad();
    viewer->LoadDefinition(definition.SaveToString());
    if (viewer) {
        TRunStep::Spend(viewer->children().size());
        record.Attachments = allowsAttachments && !isClosed ? NewAttachManager(record, resizesAttachments) : nullptr;
        FLayout->Place(*viewer, record.Attachments, style);
        record.IsInViewer = Succeeds([&] { viewer->LoadData(record.Loaded); });
    }
    if (viewer) {
        viewer->EndLoad();
        Succeeds([&] { viewer->RunScript("OnLoad"); });
    }
}

TFormViewer* TSuperForm::NewViewer(const TRecord& record, QWidget& host) {
    auto* viewer = new TFormViewer(&host);
    viewer->setFrameShape(QFrame::NoFrame);
    viewer->Info.SetValue("FormID", record.FormKey());
    viewer->OnEvent = [this](TFormViewer& sender, TNameValueList& params) { DispatchEvent(sender, params); };
    viewer->OnChange = [this](TFormViewer&) { Changed(); };
    return viewer;
}

TAttachManager* TSuperForm::NewAttachManager(const TRecord& record, bool resizable) {
    auto* manager = new TAttachManager(record.Viewer->parentWidget());
    manager->LoadFromRecord(record.Loaded);
    manager->SetCtl3D(record.Viewer->Ctl3D());
    manager->SetResizable(resizable);
    manager->OnChange = [this] { Changed(); };
    return manager;
}

void TSuperForm::FinishRebuild() {
    FDefaultSize =
        FLayout->Finish().expandedTo({SideOf(FDocument, "DefaultWidth"), SideOf(FDocument, "DefaultHeight")});
    FLayout->setGeometry(contentsRect());
    FLayout->show();
    FReadOnly = FKeptReadOnly || FDocument.PeekAttributeText("ReadOnly") == "1";
    if (FReadOnly) {
        ApplyReadOnly(true);
    }
}

void TSuperForm::TRecord::SaveTo(TXmlDoc& target) const {
    if (!IsInViewer || !Viewer || !Succeeds([&] { Viewer->SaveData(target); })) {
        target.CopyFrom(Loaded);
    } else if (HidesAttachments) {
        target.AddCopy(Loaded.Peek("Attachs"));  // or the next load would offer to attach files
    }
    if (Attachments) {
        Attachments->SaveToRecord(target);
    }
}
