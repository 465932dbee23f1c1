#include <gmock/gmock.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "tests/support/Windows.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Every window's tests rely on this check, so it must itself be able to fail.
TEST(ClippedTexts, FindsTextsCutByTheirControlOrItsParent) {
    const QString text = "Tipo de compromisso";
    QWidget window;
    window.resize(300, 100);
    auto* tool = new QToolButton(&window);
    tool->setText(text);
    const std::vector<QWidget*> controls{new QLabel(text, &window),    new QPushButton(text, &window),
                                         new QCheckBox(text, &window), new QRadioButton(text, &window),
                                         new QGroupBox(text, &window), tool};
    ShowAndWait(window);
    const int width = window.fontMetrics().horizontalAdvance(text);
    for (const auto& [place, clipped] : {std::pair{QRect(0, 0, width + 30, 21), 0U},
                                         {QRect(0, 0, width - 3, 21), 6U},
                                         {QRect(0, 0, width + 30, 8), 6U},
                                         {QRect(303 - width, 0, width + 30, 21), 6U}}) {
        for (QWidget* control : controls) {
            control->setGeometry(place);
        }
        EXPECT_THAT(ClippedTexts(window), SizeIs(clipped));
    }
    for (QWidget* control : controls) {
        control->hide();
    }
    EXPECT_THAT(ClippedTexts(window), IsEmpty());
}

}  // namespace
