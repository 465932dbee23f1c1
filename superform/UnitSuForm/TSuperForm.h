#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QFrame>

#include "core/UnitUtils/TNameValueList.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "superform/TValueQuery.h"

class TAttachManager;
class TFormViewer;
class TRecordLayout;
class TSuperForm;

/// An event that no macro has taken. The viewer and both lists are missing only in a dialog's notice that it has
/// closed.
using TMacroEvent =
    std::function<void(TSuperForm& sender, TFormViewer* viewer, TNameValueList* params, TNameValueList* macroArgs)>;

/// The first of the document's forms with that `Key`, else the first with that `Caption`; none for an empty key.
TXmlDoc* FindSuperFormDefinition(TXmlDoc& document, std::string_view key);

/// Owns one SuperForm document (docs/formats.md) and shows a form viewer for each of its records. It has no frame until
/// it is given one. Needs a TSuperFormEngine.
///
/// A handler of its events may load it anew or delete it at once. So may any call that runs the document's scripts,
/// as loading and collecting can: a caller that goes on afterwards holds a QPointer.
class TSuperForm : public QFrame {
public:
    explicit TSuperForm(QWidget* parent = nullptr);
    ~TSuperForm() override;

    std::function<void(TSuperForm& sender)> OnChange;
    TQueryValueEvent OnQueryValue;
    TMacroEvent OnMacro;

    /// What macros keep, by name, for as long as the panel lives.
    std::map<std::string, std::any> Objects;

    // The document

    /// Its "Data" is as it was last loaded or collected.
    TXmlDoc& Document() { return FDocument; }

    /// A read error is shown in a message box, and what was read before it in the panel.
    void LoadFromText(std::string_view text);
    std::string SaveToText();
    std::string GetValue() { return SaveToText(); }
    void SetValue(std::string_view text) { LoadFromText(text); }
    void Clear();

    /// Writes the viewers' values into "Data". A record that is not shown stays in its place as it was.
    void CollectData();

    const std::string& GetTitle() const { return FDocument.PeekAttributeText("Title"); }

    /// The document's own, else its guide form's; null when there is none.
    QIcon GetIcon();

    TXmlDoc* FindFormDefinition(std::string_view key) { return FindSuperFormDefinition(FDocument, key); }
    TXmlDoc* GetGuideDefinition();

    /// The first viewer of the form that the document names for a class, such as "Guide".
    TFormViewer* FindViewerByClass(std::string_view className) const;

    /// Answers the picture "sfIcon" and the document's resources, and asks the host for anything else.
    TValueAnswer QueryValue(const TValueQuery& query);

    // The panel

    /// Switched on here, it also holds for the documents that are loaded later.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return FReadOnly; }

    QSize GetDefaultSize() const { return FDefaultSize; }

    /// Gives the focus to the first control of the guide form that takes it.
    void SetFocus();

    // Changes and events

    bool Modified() const { return FModified; }

    /// Between these two, which nest, changes do not count. Afterwards the form is not modified.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }
    void Changed();

    /// Runs the macro that an event of the viewer names, or else hands the event to the host.
    void DispatchEvent(TFormViewer& viewer, TNameValueList& params);
    void DoHostMacro(TFormViewer& viewer, TNameValueList& params, TNameValueList& macroArgs);

protected:
    virtual void Rebuild();
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TRecord;

    void ShowRecords();
    void AddRecordViewer(TRecord& record, const TXmlDoc& definition);
    TFormViewer* NewViewer(const TRecord& record, QWidget& host);
    TAttachManager* NewAttachManager(const TRecord& record, bool resizable);
    void FinishRebuild();
    void ApplyReadOnly(bool readOnly);
    TValueAnswer QueryDocument(const TValueQuery& query);

    TXmlDoc FDocument;
    std::vector<std::shared_ptr<TRecord>> FRecords;
    TRecordLayout* FLayout = nullptr;  ///< a child, and the parent of all else that is shown
    QSize FDefaultSize{0, 0};
    int FUpdateCount = 0;
    bool FModified = false;
    bool FReadOnly = false;
    bool FKeptReadOnly = false;
};
