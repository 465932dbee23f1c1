#include <map>

#include <gmock/gmock.h>

#include <QWidget>

#include "components/UnitRichTextBox/TToolBarLayout.h"

namespace {

/// A control of a given width, 10 high, which narrows down to `least` where that is below its width.
class TControl : public QWidget {
public:
    TControl(QWidget* bar, int width, int least) : QWidget(bar), FWidth(width), FLeast(least) {
        setSizePolicy(least < width ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {FWidth, 10}; }
    QSize minimumSizeHint() const override { return {FLeast, 10}; }

private:
    int FWidth;
    int FLeast;
};

struct Case {
    const char* Name;
    /// The bar from left to right: "|" is a gap of 5, a letter a control 20 wide, a letter after "-" a hidden one, and
    /// a letter after "<" one 60 wide that narrows down to 15.
    const char* Bar;
    int Width;
    std::map<char, QRect> Places;
    int Height;
};

TEST(ToolBarLayout, PlacesGroupsInRowsWithOneGapBetweenThoseThatShow) {
    for (const auto& [name, text, width, places, height] : std::initializer_list<Case>{
             {"one row", "A|B|C", 70, {{'A', {0, 0, 20, 10}}, {'B', {25, 0, 20, 10}}, {'C', {50, 0, 20, 10}}}, 10},
             {"a group that goes on in a further row as a whole",
              "A|BC",
              60,
              {{'A', {0, 0, 20, 10}}, {'B', {0, 10, 20, 10}}, {'C', {20, 10, 20, 10}}},
              20},
             {"a group wider than a row",
              "ABC",
              45,
              {{'A', {0, 0, 20, 10}}, {'B', {20, 0, 20, 10}}, {'C', {0, 10, 20, 10}}},
              20},
             {"a hidden group in the middle", "A|-B|C", 45, {{'A', {0, 0, 20, 10}}, {'C', {25, 0, 20, 10}}}, 10},
             {"hidden groups at the start and the end", "-A|B|-C", 20, {{'B', {0, 0, 20, 10}}}, 10},
             {"a hidden control inside a group",
              "A-BC|D",
              45,
              {{'A', {0, 0, 20, 10}}, {'C', {20, 0, 20, 10}}, {'D', {0, 10, 20, 10}}},
              20},
             {"no gap at the start of a row", "A|B", 30, {{'A', {0, 0, 20, 10}}, {'B', {0, 10, 20, 10}}}, 20},
             {"a control wider than a row narrows",
              "A|<B|C",
              40,
              {{'A', {0, 0, 20, 10}}, {'B', {0, 10, 40, 10}}, {'C', {0, 20, 20, 10}}},
              30},
             {"down to its least width", "<B", 10, {{'B', {0, 0, 15, 10}}}, 10},
             {"nothing that shows", "-A|-B", 100, {}, 0},
         }) {
        SCOPED_TRACE(name);
        QWidget bar;
        auto* layout = new TToolBarLayout(&bar);
        layout->setContentsMargins({});
        std::map<char, QWidget*> controls;
        for (const char* c = text; *c; ++c) {
            if (*c == '|') {
                layout->AddGap(5);
                continue;
            }
            const bool hidden = *c == '-';
            const bool narrows = *c == '<';
            c += hidden || narrows ? 1 : 0;
            auto* control = new TControl(&bar, narrows ? 60 : 20, narrows ? 15 : 20);
            control->setVisible(!hidden);
            layout->addWidget(control);
            controls[*c] = control;
        }
        EXPECT_EQ(layout->heightForWidth(width), height);
        layout->setGeometry(QRect(0, 0, width, height));
        for (const auto& [letter, control] : controls) {
            if (places.contains(letter)) {
                EXPECT_EQ(control->geometry(), places.at(letter)) << letter;
            }
        }
        if (places.size() > 1) {
            EXPECT_EQ(layout->sizeHint().width() <= width, height == 10) << "the bar's own width is what one row needs";
        }
    }
}

TEST(ToolBarLayout, KeepsItsMarginsAroundTheRows) {
    QWidget bar;
    auto* layout = new TToolBarLayout(&bar);
    layout->setContentsMargins(1, 2, 3, 4);
    auto* first = new TControl(&bar, 20, 20);
    auto* second = new TControl(&bar, 60, 15);
    layout->addWidget(first);
    layout->AddGap(5);
    layout->addWidget(second);
    first->setVisible(true);
    second->setVisible(true);
    EXPECT_EQ(layout->sizeHint(), QSize(1 + 20 + 5 + 60 + 3, 2 + 10 + 4));
    EXPECT_EQ(layout->minimumSize(), QSize(1 + 20 + 3, 2 + 10 + 4));
    EXPECT_EQ(layout->heightForWidth(50), 2 + 20 + 4);
    layout->setGeometry(QRect(0, 0, 50, 26));
    EXPECT_EQ(first->geometry(), QRect(1, 2, 20, 10));
    EXPECT_EQ(second->geometry(), QRect(1, 12, 46, 10));
}

}  // namespace
