#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QTextEdit>

/// A rich-text editor that reads and writes RTF (see `ReadRtf` and `WriteRtf`). Its text comes in and goes out as
/// bytes: RTF, or plain text that is UTF-8 or else Windows-1252.
class TRichEdit : public QTextEdit {
public:
    explicit TRichEdit(QWidget* parent = nullptr);

    /// Runs when the user clicks a link, with its address as the text gave it.
    std::function<void(const QString& address)> OnLinkClicked;

    /// False, leaving the text as it was, when the bytes are no RTF. Raises ERtfError when there are too many.
    bool LoadRtf(std::string_view rtf);

    /// Raises ERtfError for more bytes than RTF may have.
    void LoadPlainText(std::string_view text);

    std::string SaveRtf() const;

    /// The text, as UTF-8, with a line feed between paragraphs.
    std::string PlainText() const;

    /// Asks for a printer, which cannot be a file, and prints the whole text on it. False when the user declines.
    bool PrintWithDialog();

protected:
    /// Pasted rich text keeps what RTF can carry of it, and so what a save keeps: no pictures, no tables.
    void insertFromMimeData(const QMimeData* source) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString FPressedLink;
};
