#include "superform/UnitDataFormGrid/TRecordCollection.h"

#include <algorithm>

#include "superform/UnitSuForm/Documents.h"

void TRecordCollection::LoadFromString(std::string_view text) {
    // Tasks run while a read error is on screen, and must find the old records whole.
    TXmlDoc loaded;
    LoadDocument(loaded, text);
    FDocument.MoveFrom(loaded);
    if (FDocument.Name().empty()) {
        FDocument.SetName("DataFormGrid");
    }
    FCollection = &FDocument.Item("Collection");
    FIds.clear();
    while (std::ssize(FIds) < FCollection->ChildCount()) {
        NoteNewRecord();
    }
}

TRecordId TRecordCollection::NoteNewRecord() {
    return FIds.emplace_back(TRecordId{++FLastId});
}

TXmlDoc* TRecordCollection::Find(TRecordId id) {
    const auto found = std::ranges::lower_bound(FIds, id);
    return found != FIds.end() && *found == id ? &FCollection->Item(static_cast<int>(found - FIds.begin())) : nullptr;
}

TXmlDoc* TRecordCollection::FindFields(TRecordId id, std::string_view formKey) {
    TXmlDoc* record = Find(id);
    return record ? record->FindByAttribute("Form", formKey) : nullptr;
}

TRecordId TRecordCollection::Store(TRecordId id, const TXmlDoc& data) {
    if (TXmlDoc* record = Find(id)) {
        record->CopyFrom(data);
        return id;
    }
    FCollection->AddCopy(data);
    return NoteNewRecord();
}

void TRecordCollection::Delete(TRecordId id) {
    FCollection->DeleteNode(Find(id));
    std::erase(FIds, id);
}

std::string FieldText(TXmlDoc& fields, std::string_view path) {
    const TXmlDoc* field = NodeAt(fields, path);
    return field ? field->Text() : std::string();
}
