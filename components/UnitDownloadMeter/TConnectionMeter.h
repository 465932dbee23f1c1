#pragma once

#include <string>

#include <QColor>
#include <QTableView>

class TJobItem;

/// Shows how far each range of a download job has come: a row for each, with its number and a bar of blocks. It reads
/// the job's keys through the download engine's store, so it holds no pointer to the job.
class TConnectionMeter : public QTableView {
public:
    explicit TConnectionMeter(QWidget* parent = nullptr);
    ~TConnectionMeter() override;

    /// Follows this job from now on, and has a row for each of its ranges.
    void SetJob(const TJobItem& job);
    const std::string& JobKey() const { return FJobKey; }

    /// Takes the job's present count of ranges, and paints again.
    void UpdateRows();

    /// The background of the cells and of what is left to do. The font colour writes the numbers.
    QColor MeterColor() const;
    void SetMeterColor(const QColor& color);
    QColor BlockColor() const { return FBlockColor; }
    void SetBlockColor(const QColor& color);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class TRows;
    class TCells;

    std::string FJobKey;
    QColor FBlockColor = QColor(0x00, 0x80, 0x00);
    TRows* FRows;
};
