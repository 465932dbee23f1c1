#include "signer/FormMain/Controls.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStyleOptionComboBox>

#include "core/UnitUtils/Unicode.h"

namespace signer {
namespace {

/// The largest size of the control's font, up to the desktop's, for which the test holds.
void FitFont(QWidget& control, const std::function<bool(const QFontMetrics&)>& fits) {
    constexpr double Step = 0.5;
    constexpr double SmallestLegible = 7;
    QFont font = control.font();
    font.setPointSizeF(std::max(QApplication::font().pointSizeF(), SmallestLegible));
    while (font.pointSizeF() > SmallestLegible && !fits(QFontMetrics(font, &control))) {
        font.setPointSizeF(font.pointSizeF() - Step);
    }
    control.setFont(font);
}

int TextRoom(const QComboBox& combo) {
    constexpr int Padding = 4;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField);
    return field.width() - Padding;
}

class TEnterKeyFilter final : public QObject {
public:
    TEnterKeyFilter(QWidget& control, std::function<void()> handler)
        : QObject(&control), FHandler(std::move(handler)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            return false;
        }
        FHandler();
        return true;
    }

private:
    std::function<void()> FHandler;
};

}  // namespace

void SetFittedText(QLabel& label, std::string_view text) {
    constexpr int Leading = 2;  // a line is taller than its letters
    label.setText(ToQString(text));
    FitFont(label, [&label](const QFontMetrics& metrics) {
        const QRect needed = metrics.boundingRect(label.rect(), label.wordWrap() ? Qt::TextWordWrap : 0, label.text());
        return needed.width() <= label.width() && needed.height() - Leading <= label.height();
    });
}

void FitFontToItems(QComboBox& combo, const std::vector<std::string_view>& items) {
    FitFont(combo, [&items, room = TextRoom(combo)](const QFontMetrics& metrics) {
        return std::ranges::all_of(
            items, [&](std::string_view item) { return metrics.horizontalAdvance(ToQString(item)) <= room; });
    });
}

int AddSorted(QComboBox& combo, std::string_view text, int data) {
    int position = combo.count();
    while (position > 0 && AnsiCompareText(ToText(combo.itemText(position - 1)), text) > 0) {
        --position;
    }
    combo.insertItem(position, ToQString(text), data);
    return position;
}

void OnEnterKey(QWidget& control, std::function<void()> handler) {
    control.installEventFilter(new TEnterKeyFilter(control, std::move(handler)));
}

}  // namespace signer
