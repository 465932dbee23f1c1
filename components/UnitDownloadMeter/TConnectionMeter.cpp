#include "components/UnitDownloadMeter/TConnectionMeter.h"

#include <algorithm>
#include <cmath>

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "net/UnitDownloadEngine/TJobItem.h"

namespace {

constexpr int BlockWidth = 5;
constexpr int BlockGap = 1;

std::string RangeKey(int row, std::string_view field) {
    return ("Download.Ranges." + std::to_string(row + 1) + ".").append(field);
}

/// The part of the inner width that a range in progress has done; 0 for any other range.
int DoneWidth(const TSettingsSection& job, int row, int width) {
    const std::int64_t start = job.Size(RangeKey(row, "Start"));
    const std::int64_t end = job.Size(RangeKey(row, "End"));
    if (job.Value(RangeKey(row, "Status")) != "progress" || start >= end) {
        return 0;
    }
    const double done =
        static_cast<double>(job.Size(RangeKey(row, "Position")) - start) / static_cast<double>(end - start);
    return std::clamp(static_cast<int>(std::ceil(done * width)), 0, width);
}

void DrawBlocks(QPainter& painter, const QRect& inner, int doneWidth, const QColor& color) {
    for (int left = 0; left < doneWidth; left += BlockWidth + BlockGap) {
        painter.fillRect(inner.left() + left, inner.top(), std::min(BlockWidth, doneWidth - left), inner.height(),
                         color);
    }
}

}  // namespace

/// Rows and columns with nothing in them: the cells draw themselves.
class TConnectionMeter::TRows final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : FCount; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& /*index*/, int /*role*/) const override { return {}; }

    void SetCount(int count) {
        count = std::max(count, 0);
        if (count != FCount) {
            beginResetModel();
            FCount = count;
            endResetModel();
        }
    }

private:
    int FCount = 0;
};

class TConnectionMeter::TCells final : public QStyledItemDelegate {
public:
    explicit TCells(TConnectionMeter& meter) : QStyledItemDelegate(&meter), FMeter(meter) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Every cell is filled first, that of a job which no longer wants to download too; its ranges show all the
        // same, as far as they have come.
        const TSettingsSection job(FMeter.JobKey());
        const QRect cell = option.rect;
        painter->fillRect(cell, FMeter.MeterColor());
        if (index.column() == 0) {
            painter->setPen(FMeter.palette().color(QPalette::Text));
            painter->setFont(FMeter.font());
            const QRect text = cell.adjusted(2, 2, 0, 0);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, "#" + QString::number(index.row() + 1));
        } else {
            const QRect inner = cell.adjusted(2, 2, -2, -2);
            DrawBlocks(*painter, inner, DoneWidth(job, index.row(), inner.width()), FMeter.BlockColor());
        }
    }

private:
    TConnectionMeter& FMeter;
};

TConnectionMeter::TConnectionMeter(QWidget* parent) : QTableView(parent), FRows(new TRows(this)) {
    setObjectName("Meter");
    setModel(FRows);
    setItemDelegate(new TCells(*this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(16);
    setShowGrid(false);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colors = palette();
    colors.setColor(QPalette::Text, QColor(0x00, 0x80, 0x00));
    setPalette(colors);
    setAutoFillBackground(true);
}

TConnectionMeter::~TConnectionMeter() = default;

void TConnectionMeter::SetJob(const TJobItem& job) {
    FJobKey = job.Section();
    UpdateRows();
}

void TConnectionMeter::UpdateRows() {
    FRows->SetCount(FJobKey.empty() ? 0 : TSettingsSection(FJobKey).Integer("Download.Ranges.Count"));
    viewport()->update();
}

QColor TConnectionMeter::MeterColor() const {
    return palette().color(QPalette::Base);
}

void TConnectionMeter::SetMeterColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
}

void TConnectionMeter::SetBlockColor(const QColor& color) {
    FBlockColor = color;
    viewport()->update();
}

/// The number takes the width of "A#9A", and the bar the rest.
void TConnectionMeter::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    const int numberWidth = fontMetrics().horizontalAdvance("A#9A");
    setColumnWidth(0, numberWidth);
    setColumnWidth(1, std::max(viewport()->width() - numberWidth, 0));
}
