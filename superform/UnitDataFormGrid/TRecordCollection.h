#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/UnitXmlDoc/TXmlDoc.h"

/// Names a record for good. Unlike an address, it can be kept while scripts delete or replace records.
enum class TRecordId : std::uint64_t { None = 0 };

/// The value of a record grid (docs/formats.md). Each record is the "Data" node of the grid's embedded form.
class TRecordCollection {
public:
    TRecordCollection() { LoadFromString({}); }

    /// A read error is shown in a message box; what was read before it stays.
    void LoadFromString(std::string_view text);
    std::string SaveToString() const { return FDocument.SaveToString(); }

    /// In the order of the records.
    const std::vector<TRecordId>& Ids() const { return FIds; }
    TXmlDoc* Find(TRecordId id);

    /// The child of a record that holds the fields of the form with that key, if it has one.
    TXmlDoc* FindFields(TRecordId id, std::string_view formKey);

    /// Replaces the record by a copy of the data, or appends one if there is no such record. Answers its id.
    TRecordId Store(TRecordId id, const TXmlDoc& data);
    void Delete(TRecordId id);

private:
    TRecordId NoteNewRecord();

    TXmlDoc FDocument;
    TXmlDoc* FCollection = nullptr;
    std::vector<TRecordId> FIds;  ///< ascending
    std::uint64_t FLastId = 0;
};

/// The text of the field at a path, which is added if it is missing. Empty for a malformed path.
std::string FieldText(TXmlDoc& fields, std::string_view path);
