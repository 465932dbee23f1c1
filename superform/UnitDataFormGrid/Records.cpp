// What a TDataFormGrid does with its records.

#include <algorithm>

#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include "platform/desktop/chart/TChart.h"
#include "superform/EmbeddedDefinition.h"
#include "superform/TRunStep.h"
#include "superform/UnitDataFormGrid/TDataFormGrid.h"
#include "superform/UnitDataFormGrid/TRecordList.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitSuForm/Documents.h"
#include "superform/UnitSuForm/TSuperForm.h"

namespace {

/// Of a step that goes through all records. However many they are, a script can afford a few such steps.
int CostOf(const TRecordCollection& records) {
    return static_cast<int>(std::min<std::size_t>(1 + records.Ids().size() / 20, TRunStep::Budget / 100));
}

}  // namespace

void TDataFormGrid::SetDefinition(std::string_view text) {
    FCurrentForm = nullptr;
    LoadDocument(FDefinition, DecodeDefinition(text));
    FDefinition.DeleteChild("Data");
    SelectGuideForm();
    SetBrowser(0);
    RefreshList();
}

void TDataFormGrid::SelectGuideForm() {
    const std::string& guide = FormKeyOfClass(FDefinition, "Guide");
    const TXmlDoc& forms = FDefinition.Peek("Forms");
    FCurrentForm = forms.HasChildren() ? &forms.Peek(0) : nullptr;
    for (const TXmlDoc& form : forms.Children()) {
        if (form.PeekAttributeText("Key") == guide) {
            FCurrentForm = &form;
            break;
        }
    }
}

std::string TDataFormGrid::FormKey() const {
    const std::string& key = FCurrentForm->PeekAttributeText("Key");
    return key.empty() ? FCurrentForm->PeekAttributeText("Caption") : key;
}

void TDataFormGrid::SetBrowser(int position) {
    if (FCurrentForm && position >= 0 && position < FCurrentForm->Peek("Browsers").ChildCount()) {
        FBrowser = TBrowser(FCurrentForm->Peek("Browsers").Peek(position));
        FList->SetColumns(FBrowser.Columns());
    }
}

std::string TDataFormGrid::GetValue() {
    return SaveCurrentRecord() ? FRecords.SaveToString() : std::string();
}

void TDataFormGrid::SetValue(std::string_view text) {
    FCurrentRecord = TRecordId::None;
    FEditing = false;
    FRecords.LoadFromString(text);
    RefreshList();
    const QPointer<TDataFormGrid> self(this);
    NewRecord();
    if (self) {
        FitEditor();
    }
}

std::vector<TRow> TDataFormGrid::ReadRows() {
    std::vector<TRow> rows;
    if (!FCurrentForm || FBrowser.Columns().empty()) {
        return rows;
    }
    const std::string formKey = FormKey();
    for (const TRecordId record : FRecords.Ids()) {
        if (TXmlDoc* fields = FRecords.FindFields(record, formKey)) {
            rows.push_back({record, FBrowser.CellsOf(*fields)});
        }
    }
    return rows;
}

void TDataFormGrid::RefreshList() {
    if (const TRunStep step(CostOf(FRecords)); step.IsAllowed()) {
        FList->SetRows(ReadRows(), FCurrentRecord);
        RaiseEvent("OnUpdateList");
    }
}

/// While the editor is being loaded or collected it holds half a record, which must be neither saved nor replaced.
bool TDataFormGrid::RunInEditor(const std::function<void()>& work) {
    const QPointer<TDataFormGrid> self(this);
    const QScopeGuard release([&self] {
        if (self) {
            self->FEditorBusy = false;
        }
    });
    FEditorBusy = true;
    work();
    return !self.isNull();
}

std::string TDataFormGrid::EditorText(const TXmlDoc* record) {
    TXmlDoc& shown = FDefinition.AddChild("Data");
    if (record) {
        shown.CopyFrom(*record);
        shown.SetName("Data");
    } else {
        shown.AddChild("Record").SetAttributeText("Form", FormKey());
    }
    std::string text = FDefinition.SaveToString();
    FDefinition.DeleteNode(&shown);
    return text;
}

bool TDataFormGrid::OpenRecord(TRecordId record) {
    if (!SaveCurrentRecord()) {
        return false;
    }
    if (FEditorBusy || !FCurrentForm) {
        return true;
    }
    FCurrentRecord = record;
    FEditing = true;
    return RunInEditor([&] { LoadEditor(EditorText(FRecords.Find(record))); });
}

bool TDataFormGrid::SaveCurrentRecord() {
    if (!FEditing || !FEditor->Modified() || FReadOnly || FEditorBusy) {
        return true;
    }
    if (!RunInEditor([this] { FEditor->CollectData(); })) {
        return false;
    }
    FCurrentRecord = FRecords.Store(FCurrentRecord, FEditor->Document().Item("Data"));
    if (!FAnnouncingSave) {
        const QScopedValueRollback announcing(FAnnouncingSave, true);
        RaiseEvent("OnSave");
        Changed();
    }
    return true;
}

void TDataFormGrid::NewRecord() {
    if (!FReadOnly && OpenRecord(TRecordId::None)) {
        RefreshList();
    }
}

void TDataFormGrid::SaveRecord() {
    if (SaveCurrentRecord()) {
        RefreshList();
    }
}

void TDataFormGrid::OpenSelectedRecord() {
    if (const TRecordId selected = FList->SelectedRecord(); selected != TRecordId::None && OpenRecord(selected)) {
        RefreshList();
    }
}

void TDataFormGrid::DeleteSelectedRecord() {
    const TRecordId selected = FList->SelectedRecord();
    if (FReadOnly || FEditorBusy || !FRecords.Find(selected)) {
        return;
    }
    if (selected == FCurrentRecord) {
        const auto other = std::ranges::find_if(FRecords.Ids(), [selected](TRecordId id) { return id != selected; });
        if (!OpenRecord(other == FRecords.Ids().end() ? TRecordId::None : *other)) {
            return;
        }
    }
    FRecords.Delete(selected);
    RaiseEvent("OnDelete");
    RefreshList();
    Changed();
}

void TDataFormGrid::DoEditorAction(const TNameValueList& macroArgs) {
    const std::string action = macroArgs.Value("Action");
    if (action == "NewRecord") {
        NewRecord();
    } else if (action == "SaveRecord") {
        SaveRecord();
    } else if (action == "DeleteRecord") {
        DeleteSelectedRecord();
    }
}

void TDataFormGrid::Call(std::string_view command, const TXmlDoc& params, TXmlDoc& result) {
    if (command == "GridRows" && FCurrentForm) {
        FillGridRows(params, result);
    } else if (TFormViewer* guide = FEditor->FindViewerByClass("Guide"); command == "CallScript" && guide) {
        guide->RunScript(params.PeekAttributeText("ScriptName"));
    }
}

void TDataFormGrid::FillGridRows(const TXmlDoc& params, TXmlDoc& result) {
    const std::string formKey = FormKey();
    for (const TRecordId record : FRecords.Ids()) {
        TXmlDoc* fields = FRecords.FindFields(record, formKey);
        if (!fields) {
            continue;
        }
        TXmlDoc& row = result.AddChild("Row");
        for (const TXmlDoc& field : params.Children()) {
            if (const std::string& name = field.PeekAttributeText("Name"); field.Name() == "Field") {
                row.SetAttributeText(name, FieldText(*fields, name));
            }
        }
    }
}

void TDataFormGrid::PopulateChart(TChart& chart) const {
    if (const TRunStep step(CostOf(FRecords)); step.IsAllowed()) {
        TChartContent content = chart.Content();
        FBrowser.PopulateChart(content, FList->Rows());
        chart.SetContent(std::move(content));
    }
}
