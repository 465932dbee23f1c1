#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QFrame>

#include "core/UnitResourceCenter/TResourceStringTable.h"

class QComboBox;
class QFontComboBox;
class QMenu;
class QToolButton;
class TFindDialog;
class TRichEditCustomized;

/// A rich-text editor with its own tool bar, which shows while the box has the focus, a context menu, a find dialog,
/// export to RTF, plain text or HTML, import, and printing. Its value is the RTF of its text, encoded
/// (docs/formats.md).
///
/// Ctrl with B, I, U or F makes the selection bold, italic or underlined, or opens the find dialog, in every language;
/// in Portuguese and Spanish also with N, I, S and L. Shift or another key held beside Ctrl changes nothing.
class TRichTextBox : public QFrame {
public:
    explicit TRichTextBox(QWidget* owner);
    ~TRichTextBox() override;

    /// Runs on every change of the text or its formatting by the user.
    std::function<void()> OnChange;

    /// The encoded RTF of the text, also of an empty one. A value that could not be shown is given back as it came,
    /// until the user writes something else.
    std::string GetValue() const;

    /// Encoded or bare RTF, or else plain text.
    void SetValue(const std::string& text);

    /// Shows the text as it stands.
    void SetText(const std::string& text);

    std::string GetRtf() const;
    std::string GetPlainText() const;

    int Language() const { return FLanguage; }

    /// 1 "pt", 2 "eg", 3 "sp"; any other number the program's language.
    void SetLanguage(int language);

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);

    /// A box whose tool bar is not allowed never shows it; its shortcuts still work.
    void SetToolBarAllowed(bool allowed);

    /// The editor's own border, single or none.
    void SetInnerBorderStyle(bool single);

    QColor GetTextBackColor() const;
    void SetTextBackColor(const QColor& color);

    bool Modified() const { return FModified; }

    TRichEditCustomized& Editor() const { return *FEditor; }

    // The commands of the tool bar and the menu.
    void ExportFile();
    void ImportFile();
    void PrintText();
    void OpenFind();

    /// Looks for the find dialog's text after the selection, and once more from the start when it is not found there.
    void FindNext();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolBar();
    void BuildMenu();
    void SetUpEditor();
    void ShowTexts();

    void Changed();
    void UpdateToolBar();
    void ShowSelectionState();
    bool HandleShortcut(int key);

    void ToggleCharacterEffect(QToolButton* button);
    void ChooseFontName();
    void ChooseFontSize();
    void ChooseColor();
    void FillSizes(const QString& family);
    void Align(Qt::Alignment alignment);
    void ToggleBullets();

    std::string Text(int number) const { return FTexts.Get(number); }

    TRichEditCustomized* FEditor;
    QWidget* FToolBar = nullptr;
    QFontComboBox* FFontName = nullptr;
    QComboBox* FFontSize = nullptr;
    QComboBox* FFontColor = nullptr;
    std::map<std::string, QToolButton*> FButtons;
    QMenu* FMenu = nullptr;
    TFindDialog* FFind = nullptr;
    int FLanguage = 1;
    TResourceStringTable FTexts;
    bool FReadOnly = false;
    bool FModified = false;
    bool FToolBarAllowed = true;
    std::optional<std::string> FUnshownValue;  ///< a value that did not load, kept for the record
    QMetaObject::Connection FFocusWatch;
};
