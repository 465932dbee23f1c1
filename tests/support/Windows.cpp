#include "tests/support/Windows.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int PatienceMs = 60'000;

void RequireUsable(const QWidget& control) {
    if (!control.isVisible() || !control.isEnabled()) {
        throw std::runtime_error(control.objectName().toStdString() + " is hidden or disabled");
    }
}

/// What the parents leave of a control, in its own coordinates. Whatever can be scrolled into view counts.
QRect ReachableRect(const QWidget& control) {
    QRect rect = control.rect();
    for (const QWidget* inner = &control; !inner->isWindow(); inner = inner->parentWidget()) {
        const QWidget* parent = inner->parentWidget();
        const auto* scroller = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (scroller && scroller->viewport() == parent) {
            break;
        }
        rect &= parent->rect().translated(-control.mapTo(parent, QPoint()));
    }
    return rect;
}

/// True when the text, laid out in the area, stays inside it and in sight.
bool Fits(const QWidget& control, const QString& text, const QRect& area, int flags) {
    const QRect needed = control.fontMetrics().boundingRect(area, flags, text);
    // A line's box is a little taller than its letters.
    return (area & ReachableRect(control)).contains(needed.adjusted(0, 1, 0, -1));
}

bool LabelFits(const QLabel& label) {
    if (label.textFormat() != Qt::PlainText && Qt::mightBeRichText(label.text())) {
        const QSize room = ReachableRect(label).size();
        return label.heightForWidth(room.width()) <= room.height() && label.minimumSizeHint().width() <= room.width();
    }
    const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0) |
                      (label.buddy() ? Qt::TextShowMnemonic : 0);
    const int margin = label.margin();
    return Fits(label, label.text(), label.contentsRect().adjusted(margin, margin, -margin, -margin), flags);
}

bool ButtonFits(const QAbstractButton& button, QStyle::SubElement contents, Qt::Alignment alignment) {
    QStyleOptionButton option;
    option.initFrom(&button);
    QRect area = button.style()->subElementRect(contents, &option, &button);
    area.setTop(0);
    area.setHeight(button.height());
    if (!button.icon().isNull()) {
        area.setLeft(area.left() + button.iconSize().width() + 4);
    }
    return Fits(button, button.text(), area, static_cast<int>(alignment | Qt::AlignVCenter) | Qt::TextShowMnemonic);
}

bool ToolButtonFits(const QToolButton& button) {
    if (button.icon().isNull() && button.arrowType() == Qt::NoArrow) {
        return Fits(button, button.text(), button.rect(), Qt::AlignCenter | Qt::TextShowMnemonic);
    }
    return button.toolButtonStyle() == Qt::ToolButtonIconOnly ||
           ReachableRect(button).width() >= button.sizeHint().width();
}

bool TextFits(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return LabelFits(*label);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        return ButtonFits(*button, QStyle::SE_PushButtonContents, Qt::AlignHCenter);
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        return ButtonFits(*box, QStyle::SE_CheckBoxContents, Qt::AlignLeft);
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(&control)) {
        return ButtonFits(*option, QStyle::SE_RadioButtonContents, Qt::AlignLeft);
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(&control)) {
        return ToolButtonFits(*tool);
    }
    const auto* group = qobject_cast<const QGroupBox*>(&control);
    return !group || Fits(*group, group->title(), group->rect(), Qt::AlignLeft | Qt::TextShowMnemonic);
}

QString TextOf(const QWidget& control) {
    return control.property(qobject_cast<const QGroupBox*>(&control) ? "title" : "text").toString();
}

}  // namespace

void ShowAndWait(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, PatienceMs)) {
        throw std::runtime_error("the window does not appear");
    }
}

QPoint MiddleOf(const QWidget& window) {
    return window.geometry().center();
}

void Click(QWidget& control) {
    RequireUsable(control);
    // A check box or option answers only over its mark and text, which may end before its middle.
    const bool hasMark = qobject_cast<QCheckBox*>(&control) || qobject_cast<QRadioButton*>(&control);
    QTest::mouseClick(&control, Qt::LeftButton, {}, hasMark ? QPoint(6, control.height() / 2) : QPoint());
}

void TypeInto(QWidget& edit, const std::string& text) {
    RequireUsable(edit);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Delete);
    for (const QChar c : QString::fromStdString(text)) {
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, c, Qt::NoModifier);
    }
}

void KeepScreenshot(const QImage& picture, const std::string& name) {
    if (const QString folder = qEnvironmentVariable("MORVANTA_SCREENSHOTS"); !folder.isEmpty() && !name.empty()) {
        picture.save(folder + "/" + QString::fromStdString(name) + ".png");
    }
}

QImage Screenshot(QWidget& window, const std::string& name) {
    QImage picture = window.grab().toImage();
    KeepScreenshot(picture, name);
    return picture;
}

std::vector<std::string> ClippedTexts(const QWidget& window) {
    std::vector<std::string> clipped;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isVisibleTo(&window) && !TextOf(*control).isEmpty() && !TextFits(*control)) {
            clipped.push_back((control->objectName() + ": " + TextOf(*control)).toStdString());
        }
    }
    return clipped;
}
