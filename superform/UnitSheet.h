#pragma once

#include <functional>
#include <string>

#include <QFrame>

#include "core/UnitTaskCenter/TTask.h"

class TElementTypes;
class TF1Book;

/// The spreadsheet of a form. Its value is the book's file, encoded (docs/formats.md).
class TSheet : public QFrame {
public:
    explicit TSheet(QWidget* parent = nullptr);

    std::function<void()> OnChange;

    /// Only kept: it does not lock the book.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }

    /// The text that was set, as it was, until the user edits the book.
    std::string GetValue();

    /// The book follows 100 ms later. A value that it cannot read is shown as not editable.
    void SetValue(std::string text);

    int Language() const { return FLanguage; }
    void SetLanguage(int language);

private:
    void LoadBook();
    void BookModified();

    TF1Book* FBook;
    std::string FValue;
    int FLanguage = 0;
    bool FModified = false;
    bool FReadOnly = false;
    TTask FSheetLoad;
};

/// The element "Sheet".
void RegisterSheetElement(TElementTypes& types);
