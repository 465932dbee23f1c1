#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QFrame>

#include "superform/TValueQuery.h"
#include "superform/UnitDataFormGrid/TBrowser.h"

class QToolButton;
class TChart;
class TDocker;
class TNameValueList;
class TRecordList;
class TSuperForm;

/// A list of records, with an embedded SuperForm in which one at a time is edited. The editor works on a copy, which
/// reaches the collection through `SaveCurrentRecord`.
///
/// A handler of its events may call any of its operations, but frees it only later, as a form viewer does.
class TDataFormGrid : public QFrame {
public:
    explicit TDataFormGrid(QWidget* parent = nullptr);
    ~TDataFormGrid() override;

    std::function<void()> OnChange;

    /// "OnSave", "OnDelete" and "OnUpdateList".
    std::function<void(std::string_view eventName)> OnControlEvent;

    // Setting up

    /// A whole SuperForm document, whose guide form describes a record and whose "Browsers" describe the list.
    void SetDefinition(std::string_view text);
    void SetBrowser(int position);
    void SetLanguage(int language);
    void SetShowToolbar(bool show);

    /// Moves the editor from below the list into a tool window, or back.
    void SetShowDocker(bool show);

    /// A read-only grid has no tool bar, and neither adds, saves nor deletes.
    void SetReadOnly(bool readOnly);

    // Values

    /// Saves the current record first.
    std::string GetValue();
    void SetValue(std::string_view text);

    /// Answers a query for a "Grid", whatever its name.
    TValueAnswer QueryValue(const TValueQuery& query);

    /// "GridRows" adds a "Row" to the result for each record, with the fields that the "Field" children of the
    /// parameters name. "CallScript" runs their "ScriptName" in the editor.
    void Call(std::string_view command, const TXmlDoc& params, TXmlDoc& result);

    /// From the rows that the list shows.
    void PopulateChart(TChart& chart) const;

    // What the buttons, keys and macros do

    void NewRecord();
    void SaveRecord();
    void DeleteSelectedRecord();
    void OpenSelectedRecord();
    void RefreshList();

    // These run the editor's scripts, and answer false when the grid has ended meanwhile. Called from such a script,
    // they do nothing.

    /// A record that is not in the collection stands for a new one.
    [[nodiscard]] bool OpenRecord(TRecordId record);

    /// Only when the editor has been modified. When it is called from one of its own events, it raises no more.
    [[nodiscard]] bool SaveCurrentRecord();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildToolbar();
    void BuildEditor();
    void Realign();
    void FitEditor();
    void SetEditorSize(const QSize& size);
    void CreateDocker();
    void FreeDocker();

    void SelectGuideForm();
    std::string FormKey() const;
    std::string EditorText(const TXmlDoc* record);
    bool RunInEditor(const std::function<void()>& work);
    void LoadEditor(const std::string& text);
    std::vector<TRow> ReadRows();
    void FillGridRows(const TXmlDoc& params, TXmlDoc& result);
    void DoEditorAction(const TNameValueList& macroArgs);
    TValueAnswer QueryOutwards(const TValueQuery& query) const;
    void RaiseEvent(std::string_view eventName) const;
    void Changed() const;

    QWidget* FToolbar;
    QToolButton* cmdNew = nullptr;
    QToolButton* cmdSave = nullptr;
    QToolButton* cmdDelete = nullptr;
    TRecordList* FList;
    QWidget* FBottomPanel;
    TSuperForm* FEditor;
    TDocker* FDocker = nullptr;
    std::optional<QSize> FEditorSize;  ///< none before the first record is opened, which gives it its form's

    TXmlDoc FDefinition;
    const TXmlDoc* FCurrentForm = nullptr;
    TBrowser FBrowser;
    TRecordCollection FRecords;
    TRecordId FCurrentRecord = TRecordId::None;
    bool FEditing = false;
    bool FReadOnly = false;
    bool FEditorBusy = false;
    bool FAnnouncingSave = false;
};
