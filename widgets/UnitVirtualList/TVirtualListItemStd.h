#pragma once

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "widgets/UnitVirtualList/TVirtualListItem.h"

enum class TItemProperty {
    Image = 1,
    Folder = 2,
    SelImage = 3,  ///< `Image` serves when it is empty
    Caption = 4,   ///< the text of column 0
    Key = 5,       ///< the sort key of column 0, by which other items name this one as their folder
};

enum class TItemFlag {
    Expanded = 1,
    AutoFree = 2,  ///< a folder that goes with its last child
};

enum class TColumnValue {
    Text = 1,
    Static = 2,
    StateImage = 3,
    SortKey = 4,  ///< the text sorts when it is empty
};

/// An item that keeps its own texts, as the attributes of a document.
class TVirtualListItemStd : public TVirtualListItem {
public:
    std::string GetText(TItemText kind, int column = 0) const override;

    const std::string& GetProperty(TItemProperty property) const;
    void SetProperty(TItemProperty property, std::string text);

    bool GetFlag(TItemFlag flag) const;
    void SetFlag(TItemFlag flag, bool value);

    /// When not 0, the columns from this one on give no text.
    int GetColumnCount() const;
    void SetColumnCount(int count);

    const std::string& GetColumnValue(int column, TColumnValue kind) const;
    void SetColumnValue(int column, TColumnValue kind, std::string text);

    TXmlDoc& Data() { return FData; }
    const TXmlDoc& Data() const { return FData; }

private:
    TXmlDoc FData;
};

/// True for a standard item that has the flag; other items have none.
bool HasFlag(const TVirtualListItem& item, TItemFlag flag);
