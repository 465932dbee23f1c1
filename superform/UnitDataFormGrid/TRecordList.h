#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QTreeView>

#include "superform/UnitDataFormGrid/TBrowser.h"

/// The list of a record grid. It shows the texts that it was last given, whatever has become of the records.
class TRecordList : public QTreeView {
public:
    explicit TRecordList(QWidget* parent);

    std::function<void()> OnOpen;    ///< a double click, or Enter
    std::function<void()> OnInsert;  ///< the key
    std::function<void()> OnDelete;  ///< the key

    /// Empties the list.
    void SetColumns(const std::vector<TColumn>& columns);

    /// The row of that record, if there is one, is selected and scrolled into view.
    void SetRows(std::vector<TRow> rows, TRecordId selected);
    const std::vector<TRow>& Rows() const;
    TRecordId SelectedRecord() const;

    /// The columns and rows as they are shown, for a report to print (docs/formats.md).
    std::string GridDocumentText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class TModel;

    TModel* FModel;
};
