#include "platform/desktop/richedit/TRichEdit.h"

#include <utility>

#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "platform/desktop/richedit/RtfReader.h"
#include "platform/desktop/richedit/RtfWriter.h"

namespace {

QString TextOfBytes(std::string_view bytes) {
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (text.contains(QChar::ReplacementCharacter)) {
        QStringDecoder windows1252("windows-1252");
        text = windows1252.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    return text;
}

}  // namespace

TRichEdit::TRichEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    setAutoFormatting(QTextEdit::AutoNone);
    setTabChangesFocus(false);
    setMouseTracking(true);
}

bool TRichEdit::LoadRtf(std::string_view rtf) {
    return ReadRtf(rtf, *document());
}

void TRichEdit::LoadPlainText(std::string_view text) {
    if (text.size() > MaxRtfSize) {
        throw ERtfError("The text is too large.");
    }
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    setPlainText(TextOfBytes(text));
    document()->setUndoRedoEnabled(undo);
}

std::string TRichEdit::SaveRtf() const {
    return WriteRtf(*document());
}

std::string TRichEdit::PlainText() const {
    const QByteArray text = toPlainText().toUtf8();
    return {text.constData(), static_cast<std::size_t>(text.size())};
}

bool TRichEdit::PrintWithDialog() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("dlgPrint");
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    printer.setDocName({});
    print(&printer);
    return true;
}

void TRichEdit::insertFromMimeData(const QMimeData* source) {
    if (!source->hasHtml()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QTextDocument pasted;
    pasted.setDefaultFont(document()->defaultFont());
    QTextCursor(&pasted).insertFragment(QTextDocumentFragment::fromHtml(source->html()));
    QTextDocument kept;
    kept.setDefaultFont(document()->defaultFont());
    ReadRtf(WriteRtf(pasted), kept);
    textCursor().insertFragment(QTextDocumentFragment(&kept));
    ensureCursorVisible();
}

// A link opens on a click that starts and ends on it, so that dragging over a link still selects.

void TRichEdit::mousePressEvent(QMouseEvent* event) {
    FPressedLink = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    QTextEdit::mousePressEvent(event);
}

void TRichEdit::mouseMoveEvent(QMouseEvent* event) {
    viewport()->setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
    QTextEdit::mouseMoveEvent(event);
}

void TRichEdit::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    const QString link = std::exchange(FPressedLink, {});
    if (event->button() == Qt::LeftButton && !link.isEmpty() && anchorAt(event->position().toPoint()) == link &&
        !textCursor().hasSelection() && OnLinkClicked) {
        OnLinkClicked(link);
    }
}
