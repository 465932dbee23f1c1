#include <gmock/gmock.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "components/FormObjProp/TFrmObjProp.h"
#include "core/TCoreRuntime.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "tests/support/RealPointer.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TSandbox.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

namespace {

using testing::IsEmpty;

class ObjProp : public testing::Test {
protected:
    ObjProp() {
        ResourceCenter().SetFolder(BuiltProgram("superform"));
        Palette.SetLanguage(2);
    }

    /// Clicks with the real pointer.
    static void ClickOn(QWidget& control) {
        MovePointer(PointOf(control));
        PressPointer();
        ReleasePointer();
    }

    TShape& Shape(const char* name) { return Control<TShape>(Palette, name); }

    TCoreRuntime Runtime;
    TFrmObjProp Palette{nullptr};
};

TEST_F(ObjProp, TheChosenSampleAndColourMakeTheNextMark) {
    ShowAndWait(Palette);
    EXPECT_EQ(Palette.Sample().Shape(), TShape::Rectangle);
    EXPECT_EQ(Palette.Sample().Pen().width(), 2);
    EXPECT_EQ(Palette.SamplePenColorNumber(), 0);

    EXPECT_EQ(Shape("Shape21").accessibleName(), "Ellipse, line width 3");
    EXPECT_EQ(Shape("Shape17").accessibleName(), "Red");
    ClickOn(Shape("Shape21"));
    ClickOn(Shape("Shape17"));
    EXPECT_EQ(Palette.Sample().Shape(), TShape::Ellipse);
    EXPECT_EQ(Palette.Sample().Pen().width(), 3);
    EXPECT_EQ(Palette.Sample().Pen().color(), QColor(Qt::red));
    EXPECT_EQ(Palette.SamplePenColorNumber(), 255) << "red, as stored colours have it";

    ClickOn(Shape("Shape26"));
    ClickOn(Shape("Shape16"));
    EXPECT_EQ(Palette.Sample().Shape(), TShape::Rectangle);
    EXPECT_EQ(Palette.Sample().Pen().width(), 6);
    EXPECT_EQ(Palette.SamplePenColorNumber(), 0x800000) << "navy";
    EXPECT_EQ(Palette.Sample().Pen().color(), QColor(0, 0, 0x80)) << "the shape keeps the colour that it was given";
}

TEST_F(ObjProp, HoldsTwelveSamplesAndFifteenColours) {
    const std::vector<std::pair<const char*, int>> rectangles = {{"Shape1", 1},  {"Shape4", 2},  {"Shape20", 3},
                                                                 {"Shape22", 4}, {"Shape24", 5}, {"Shape26", 6}};
    const std::vector<std::pair<const char*, int>> ellipses = {{"Shape2", 1},  {"Shape19", 2}, {"Shape21", 3},
                                                               {"Shape23", 4}, {"Shape25", 5}, {"Shape27", 6}};
    ShowAndWait(Palette);
    auto& shapes = Control<QGroupBox>(Palette, "grpShape");
    for (const auto& [row, type] : {std::pair{&rectangles, TShape::Rectangle}, {&ellipses, TShape::Ellipse}}) {
        for (std::size_t index = 0; index < row->size(); ++index) {
            const auto& [name, width] = (*row)[index];
            SCOPED_TRACE(name);
            const TShape& shape = Shape(name);
            EXPECT_EQ(shape.parentWidget(), &shapes);
            EXPECT_EQ(shape.Shape(), type);
            EXPECT_EQ(shape.Pen().width(), width);
            if (index > 0) {
                EXPECT_GT(shape.x(), Shape((*row)[index - 1].first).x()) << "widths grow from left to right";
            }
        }
    }
    EXPECT_GT(Shape("Shape2").y(), Shape("Shape1").y()) << "ellipses below";
    const std::vector<std::pair<const char*, QColor>> colours = {
        {"Shape3", Qt::black},         {"Shape5", QColor(0x800080)},  {"Shape6", QColor(0x00FF00)},
        {"Shape7", QColor(0x800000)},  {"Shape8", QColor(0x008080)},  {"Shape9", QColor(0xFFFF00)},
        {"Shape10", QColor(0x008000)}, {"Shape11", QColor(0x808080)}, {"Shape12", QColor(0x0000FF)},
        {"Shape13", QColor(0x808000)}, {"Shape14", QColor(0xC0C0C0)}, {"Shape15", QColor(0x00FFFF)},
        {"Shape16", QColor(0x000080)}, {"Shape17", QColor(0xFF0000)}, {"Shape18", QColor(0xFFFFFF)}};
    for (const auto& [name, colour] : colours) {
        EXPECT_EQ(Shape(name).parentWidget(), &Control<QGroupBox>(Palette, "grpColor")) << name;
        EXPECT_EQ(Shape(name).Brush().color(), colour) << name;
    }
    EXPECT_EQ(Palette.Sample().size(), QSize(66, 38));
    EXPECT_EQ(Palette.Sample().Brush().style(), Qt::NoBrush);
}

TEST_F(ObjProp, ShownWithoutWaitingItStaysOpenOnOkAndClosesOnCancel) {
    int reloads = 0;
    Palette.OnReload = [&reloads] { ++reloads; };
    ShowAndWait(Palette);
    ClickOn(Control(Palette, "cmdReload"));
    EXPECT_EQ(reloads, 1);
    ClickOn(Control<TShape>(Palette, "shpSample"));
    ClickOn(Control(Palette, "cmdOK"));
    EXPECT_TRUE(Palette.isVisible());
    ClickOn(Control(Palette, "cmdCancel"));
    EXPECT_FALSE(Palette.isVisible());

    const TNextDialog choose([this](QWidget& dialog) {
        EXPECT_EQ(&dialog, &Palette);
        ClickOn(Control<TShape>(dialog, "shpSample"));
    });
    EXPECT_EQ(Palette.exec(), QDialog::Accepted) << "a click on the sample is OK";
}

TEST_F(ObjProp, SpeaksBothLanguagesAndStandsInTheMiddleOfTheDesktop) {
    const std::string programs = ResourceCenter().Language();
    ResourceCenter().SetLanguage("pt");
    const TFrmObjProp fresh(nullptr);
    ResourceCenter().SetLanguage(programs);
    EXPECT_EQ(fresh.windowTitle(), "Desenho") << "in the program's language before any is set";
    for (const auto& [language, caption, name] :
         {std::tuple{1, "Desenho", "ObjProp-pt"}, {2, "Drawing", "ObjProp-eg"}}) {
        Palette.SetLanguage(language);
        ShowAndWait(Palette);
        EXPECT_EQ(Palette.windowTitle(), caption);
        EXPECT_THAT(ClippedTexts(Palette), IsEmpty());
        EXPECT_FALSE(Control<QPushButton>(Palette, "cmdReload").text().isEmpty());
        EXPECT_FALSE(Control<QLabel>(Palette, "lblSample").text().isEmpty());
        int named = 0;
        for (const QWidget* control : Palette.findChildren<QWidget*>()) {
            if (dynamic_cast<const TShape*>(control) && control->objectName() != "shpSample") {
                EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
                ++named;
            }
        }
        EXPECT_EQ(named, 27);
        // The window manager places the window in its own time.
        EXPECT_TRUE(WaitUntil([this] {
            const QPoint offset = MiddleOf(Palette) - Palette.screen()->availableGeometry().center();
            return offset.manhattanLength() < 40;
        }));
        Screenshot(Palette, name);
        Palette.hide();
    }
    EXPECT_EQ(Palette.size().expandedTo({308, 229}), Palette.size()) << "as given, or larger for its texts";
    EXPECT_TRUE(Palette.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
