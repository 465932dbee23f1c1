#include "verifier/FormMain/TElidedLabel.h"

#include "core/UnitUtils/Unicode.h"
#include "verifier/report/VisibleText.h"

namespace verifier {

namespace {

/// More than any screen shows. Measuring a text of millions of characters would take long.
constexpr qsizetype MaxLength = 2000;

}  // namespace

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetText(std::string_view text) {
    FText = ToQString(VisibleText(text));
    if (FText.size() > MaxLength) {
        FText.replace(MaxLength / 2, FText.size() - MaxLength, u'\u2026');
    }
    Elide();
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void TElidedLabel::Elide() {
    setText(fontMetrics().elidedText(FText, Qt::ElideMiddle, width()));
}

}  // namespace verifier
