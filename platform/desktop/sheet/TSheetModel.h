#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QAbstractTableModel>

/// The cells of a tab-separated text, with empty ones to spare below and beside them. Cells that are not edited keep
/// their bytes.
class TSheetModel : public QAbstractTableModel {
public:
    static constexpr int MaxRows = 65'536;
    static constexpr int MaxColumns = 256;

    using QAbstractTableModel::QAbstractTableModel;

    /// False, leaving no cell filled, for a file that is no such text or has too many rows or columns.
    bool Read(std::string_view file);
    std::string Write() const;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : FRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : FColumns; }
    QVariant data(const QModelIndex& cell, int role) const override;
    bool setData(const QModelIndex& cell, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& cell) const override;

private:
    std::string_view CellText(const QModelIndex& cell) const;
    void GrowPast(const QModelIndex& cell);

    std::vector<std::string> FLines;
    int FRows = 0;
    int FColumns = 0;
};
