#include "platform/desktop/sheet/TSheetModel.h"

#include <algorithm>
#include <optional>

#include <QLocale>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"

namespace {

constexpr int SpareRows = 100;
constexpr int SpareColumns = 26;

bool IsControl(char c) {
    return static_cast<unsigned char>(c) < ' ';
}

int CellCount(std::string_view line) {
    return static_cast<int>(std::min<std::ptrdiff_t>(std::ranges::count(line, '\t'), TSheetModel::MaxColumns)) + 1;
}

bool IsRow(std::string_view line) {
    return std::ranges::none_of(line, [](char c) { return IsControl(c) && c != '\t'; }) &&
           CellCount(line) <= TSheetModel::MaxColumns;
}

std::optional<std::vector<std::string>> LinesOf(std::string_view file) {
    std::vector<std::string> lines;
    while (!file.empty()) {
        std::string_view line = CutToken(file, "\n");
        line.remove_suffix(line.ends_with('\r') ? 1 : 0);
        if (!IsRow(line) || lines.size() == TSheetModel::MaxRows) {
            return std::nullopt;
        }
        lines.emplace_back(line);
    }
    return lines;
}

std::string WithCell(std::string_view line, int column, std::string_view text) {
    std::string changed;
    for (int n = 0; n < column; ++n) {
        changed.append(CutToken(line, "\t")).append("\t");
    }
    CutToken(line, "\t");
    changed.append(text).append("\t").append(line);
    return changed.erase(changed.find_last_not_of('\t') + 1);
}

/// A to Z, then AA, AB and so on.
QString ColumnName(int column) {
    const QString last(QChar('A' + column % 26));
    return column < 26 ? last : ColumnName(column / 26 - 1) + last;
}

bool IsNumber(const QString& text) {
    bool isNumber = false;
    QLocale().toDouble(text, &isNumber);
    return isNumber;
}

}  // namespace

bool TSheetModel::Read(std::string_view file) {
    std::optional<std::vector<std::string>> lines = LinesOf(file);
    beginResetModel();
    FLines = lines ? std::move(*lines) : std::vector<std::string>();
    FRows = std::min(static_cast<int>(FLines.size()) + SpareRows, MaxRows);
    FColumns = SpareColumns;
    for (const std::string& line : FLines) {
        FColumns = std::max(FColumns, std::min(CellCount(line) + SpareColumns, MaxColumns));
    }
    endResetModel();
    return lines.has_value();
}

std::string TSheetModel::Write() const {
    std::string file;
    for (const std::string& line : FLines) {
        file.append(line).append("\r\n");
    }
    return file.erase(file.find_last_not_of("\r\n") + 1).append("\r\n");
}

std::string_view TSheetModel::CellText(const QModelIndex& cell) const {
    std::string_view line = cell.row() < std::ssize(FLines) ? FLines[cell.row()] : std::string_view();
    for (int n = 0; n < cell.column(); ++n) {
        CutToken(line, "\t");
    }
    return CutToken(line, "\t");
}

QVariant TSheetModel::data(const QModelIndex& cell, int role) const {
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return ToQString(CellText(cell));
    }
    if (role == Qt::TextAlignmentRole && IsNumber(ToQString(CellText(cell)))) {
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

bool TSheetModel::setData(const QModelIndex& cell, const QVariant& value, int role) {
    if (role != Qt::EditRole || value == data(cell, role)) {
        return false;
    }
    std::string text = ToText(value.toString());
    std::ranges::replace_if(text, IsControl, ' ');  // a pasted tab or line break would shift other cells
    FLines.resize(std::max<std::size_t>(FLines.size(), cell.row() + 1));
    FLines[cell.row()] = WithCell(FLines[cell.row()], cell.column(), text);
    Q_EMIT dataChanged(cell, cell);
    GrowPast(cell);
    return true;
}

void TSheetModel::GrowPast(const QModelIndex& cell) {
    if (const int rows = std::min(cell.row() + 1 + SpareRows, MaxRows); rows > FRows) {
        beginInsertRows({}, FRows, rows - 1);
        FRows = rows;
        endInsertRows();
    }
    if (const int columns = std::min(cell.column() + 1 + SpareColumns, MaxColumns); columns > FColumns) {
        beginInsertColumns({}, FColumns, columns - 1);
        FColumns = columns;
        endInsertColumns();
    }
}

QVariant TSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) {
        return ColumnName(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TSheetModel::flags(const QModelIndex& cell) const {
    return QAbstractTableModel::flags(cell) | Qt::ItemIsEditable;
}
