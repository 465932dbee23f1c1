#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QTableView>

class QLabel;
class TSheetModel;

/// An editable grid of cells whose file is tab-separated text (docs/formats.md).
class TF1Book : public QTableView {
public:
    explicit TF1Book(QWidget* parent = nullptr);

    /// At every keystroke that changes a cell.
    std::function<void()> OnModified;

    /// A file of another format closes the book.
    void Read(std::string_view file);

    /// Includes what is being typed. None while the book is closed.
    std::optional<std::string> Write();

    /// Until the next `Read`, shows the notice in place of cells and takes no input.
    void Close();
    void SetClosedNotice(std::string_view text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetClosed(bool closed);
    void ClearCurrentCell();
    void Modified() const;

    TSheetModel* FCells;
    QLabel* FNotice;
    bool FClosed = false;
};
