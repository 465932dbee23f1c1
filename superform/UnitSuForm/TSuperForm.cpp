#include "superform/UnitSuForm/TSuperForm.h"

#include <algorithm>

#include <QIcon>

#include "core/UnitResourceCenter/PictureFiles.h"
#include "superform/TRunStep.h"
#include "superform/UnitSuForm/Documents.h"
#include "superform/UnitSuForm/TRecordLayout.h"
#include "superform/UnitSuForm/TShownRecord.h"
#include "superform/UnitSuForm/TSuperFormMacro.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"

namespace {

constexpr QSize IconPictureSize(32, 32);

bool TakesFocus(const QWidget* control) {
    return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

std::string FirstNonEmpty(std::string first, std::string second) {
    return first.empty() ? std::move(second) : std::move(first);
}

}  // namespace

TSuperForm::TSuperForm(QWidget* parent) : QFrame(parent) {}

TSuperForm::~TSuperForm() {
    BeginUpdate();
    Clear();
}

void TSuperForm::LoadFromText(std::string_view text) {
    const QPointer self = this;
    TXmlDoc document;
    LoadDocument(document, text);
    if (self) {
        Clear();
        FDocument.MoveFrom(document);
        Rebuild();
    }
}

std::string TSuperForm::SaveToText() {
    const QPointer self = this;
    CollectData();
    return self ? FDocument.SaveToString() : std::string();
}

void TSuperForm::Clear() {
    FDocument.Clear();
    const auto records = std::exchange(FRecords, {});
    std::for_each(records.rbegin(), records.rend(), [](const auto& record) { delete record->Viewer.data(); });
    delete std::exchange(FLayout, nullptr);
}

void TSuperForm::CollectData() {
    const QPointer layout = FLayout;
    auto records = std::make_unique<TXmlDoc>("Data");
    for (const auto& record : std::vector(FRecords)) {
        record->SaveTo(records->AddChild());
    }
    if (!layout) {
        return;  // a script has replaced the document meanwhile
    }
    FDocument.DeleteChild("Data");
    if (records->HasChildren()) {
        FDocument.AddChild(std::move(records));
    }
    BuildAutoHeader(FDocument);
}

QIcon TSuperForm::GetIcon() {
    const TXmlDoc* owner = FDocument.HasChild("Icon") ? &FDocument : GetGuideDefinition();
    const auto file = owner ? TryDecodeText(owner->Peek("Icon").Text(), TEncoding::Detect) : std::nullopt;
    return file ? DecodeIconFile(*file) : QIcon();
}

TXmlDoc* TSuperForm::GetGuideDefinition() {
    return FindFormDefinition(FormKeyOfClass(FDocument, "Guide"));
}

TFormViewer* TSuperForm::FindViewerByClass(std::string_view className) const {
    const std::string& key = FormKeyOfClass(FDocument, className);
    const auto found =
        std::ranges::find_if(FRecords, [&](const auto& record) { return record->Viewer && record->FormKey() == key; });
    return found == FRecords.end() ? nullptr : (*found)->Viewer.data();
}

TValueAnswer TSuperForm::QueryValue(const TValueQuery& query) {
    TValueAnswer answer = QueryDocument(query);
    return answer || !OnQueryValue ? answer : TQueryValueEvent(OnQueryValue)(query);
}

TValueAnswer TSuperForm::QueryDocument(const TValueQuery& query) {
    const std::string_view type = query.ValueType;
    if (query.Name == "sfIcon" && type == TValueType::Picture) {
        const QIcon icon = GetIcon();
        return icon.isNull() ? TValueAnswer() : icon.pixmap(IconPictureSize, 1.0).toImage();
    }
    const TXmlDoc* resource = FDocument.Peek("Resources").TryFindChild(query.Name);
    if (resource && type == TValueType::ReportDefinition) {
        return resource;
    }
    const bool isText =
        type == TValueType::String || type == TValueType::RichText || type == TValueType::PaperDefinition;
    return resource && isText ? resource->Text() : TValueAnswer();
}

void TSuperForm::SetReadOnly(bool readOnly) {
    FKeptReadOnly = readOnly;
    ApplyReadOnly(readOnly);
}

void TSuperForm::ApplyReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    for (const auto& record : std::vector(FRecords)) {
        if (record->Viewer) {
            record->Viewer->SetReadOnly(readOnly);
        }
        if (record->Attachments) {
            record->Attachments->SetReadOnly(readOnly);
        }
    }
}

void TSuperForm::SetFocus() {
    const TFormViewer* guide = FindViewerByClass("Guide");
    const std::vector<QWidget*> controls = guide ? guide->ControlsIn(*guide) : std::vector<QWidget*>();
    const auto first = std::ranges::find_if(controls, TakesFocus);
    (first == controls.end() ? this : *first)->setFocus();
}

void TSuperForm::EndUpdate() {
    --FUpdateCount;
    FModified = false;
}

void TSuperForm::Changed() {
    if (IsUpdating()) {
        return;
    }
    FModified = true;
    if (const auto handler = OnChange) {
        handler(*this);
    }
}

void TSuperForm::DispatchEvent(TFormViewer& viewer, TNameValueList& params) {
    const std::string eventId = FirstNonEmpty(params.Value("EventID"), "OnClick");
    TNameValueList macroArgs = TNameValueList::FromCommaText(params.Value(eventId));
    const std::string macroName = FirstNonEmpty(macroArgs.Value("Macro"), params.Value("Macro"));
    if (const auto create = SuperFormMacros().Find(macroName)) {
        const std::unique_ptr<TSuperFormMacro> macro = create();
        if (const TRunStep step; step.IsAllowed() && macro->Serves(TMacroKind::Event)) {
            macro->Init(*this, viewer, &params, &macroArgs);
            macro->Execute();
        }
    } else if (OnMacro) {
        params.SetValue(eventId, FirstNonEmpty(macroName, params.Value(eventId)));
        DoHostMacro(viewer, params, macroArgs);
    }
}

void TSuperForm::DoHostMacro(TFormViewer& viewer, TNameValueList& params, TNameValueList& macroArgs) {
    if (const TMacroEvent handler = OnMacro) {
        handler(*this, &viewer, &params, &macroArgs);
    }
}

void TSuperForm::resizeEvent(QResizeEvent* /*event*/) {
    if (FLayout) {
        FLayout->setGeometry(contentsRect());
    }
}
