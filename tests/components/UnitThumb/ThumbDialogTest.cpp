#include <gmock/gmock.h>

#include <QFileSystemModel>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "components/TSuperFormComponents.h"
#include "components/UnitThumb/TFrmThumbDialog.h"
#include "components/UnitThumb/ThumbDialog.h"
#include "core/TCoreRuntime.h"
#include "superform/TSuperFormEngine.h"
#include "tests/components/UnitThumb/TThumbTest.h"
#include "tests/support/RealPointer.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ThumbDialog : public testing::Test {
protected:
    ThumbDialog() {
        UseComponentTexts("eg");
        MakePicture("photos/a.jpg", "640x480", "gradient:navy-orange");
        MakePicture("photos/b.png", "120x300", "plasma:fractal");
        MakePicture("photos/c.gif", "200x200", "rose:");
        MakePicture("photos/d.bmp", "300x100", "pattern:checkerboard");
    }

    static std::string Home() { return qEnvironmentVariable("HOME").toStdString(); }
    static std::string Photos() { return Home() + "/photos"; }

    /// Opens the folder in the tree as the user would, and waits for its thumbnails.
    static void ClickFolder(TFrmThumbDialog& dialog, const std::string& path) {
        auto& tree = Control<QTreeView>(dialog, "ShellTree");
        const auto& folders = static_cast<const QFileSystemModel&>(*tree.model());
        const QModelIndex folder = folders.index(QString::fromStdString(path));
        tree.expand(folder.parent());
        ASSERT_TRUE(WaitUntil([&] {
            tree.scrollTo(folder);
            return tree.visualRect(folder).isValid() && tree.viewport()->rect().contains(tree.visualRect(folder));
        }));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(folder).center());
        ASSERT_EQ(dialog.SelectedFolder(), path);
        ASSERT_TRUE(WaitUntil([&] { return !dialog.List().MakerTask().IsScheduled(); }));
    }

    static void ClickThumb(TFrmThumbDialog& dialog, std::size_t index, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(dialog.List().Items().at(index), Qt::LeftButton, keys, {50, 50});
    }

    TCoreRuntime Runtime;
    TSuperFormEngine Engine;
    TSuperFormComponents Components{Engine};
    std::vector<std::string> Files{"kept.jpg"};
};

TEST_F(ThumbDialog, HandsBackTheChosenPicturesAndOpensTheirFolderNextTime) {
    const TNextDialog choose([&](QWidget& window) {
        auto& dialog = dynamic_cast<TFrmThumbDialog&>(window);
        EXPECT_EQ(dialog.windowTitle(), "Choose pictures");
        EXPECT_FALSE(dialog.windowIcon().isNull());
        EXPECT_EQ(dialog.SelectedFolder(), Home()) << "no pictures folder in this home";
        ClickFolder(dialog, Photos());
        EXPECT_EQ(Control<QLabel>(dialog, "pnlTitle").text(), "photos");
        ASSERT_EQ(dialog.List().Items().size(), 4U);
        ClickThumb(dialog, 0);
        ClickThumb(dialog, 2, Qt::ControlModifier);
        EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
        Screenshot(dialog, "ThumbDialog-eg");
        Click(Control(dialog, "cmdOK"));
    });
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    EXPECT_TRUE(PickPicturesWithThumbs(2, Files, QIcon(icon)));
    EXPECT_THAT(Files, ElementsAre(Photos() + "/a.jpg", Photos() + "/c.gif"));
    EXPECT_TRUE(FileExists("photos/thumbs.dat"));

    const TNextDialog cancel([&](QWidget& window) {
        auto& dialog = dynamic_cast<TFrmThumbDialog&>(window);
        EXPECT_EQ(dialog.SelectedFolder(), Photos());
        ASSERT_TRUE(WaitUntil([&] { return !dialog.List().MakerTask().IsScheduled(); }));
        ClickThumb(dialog, 3);
        Click(Control(dialog, "cmdCancel"));
    });
    EXPECT_FALSE(PickPicturesWithThumbs(2, Files, QIcon()));
    EXPECT_THAT(Files, ElementsAre(Photos() + "/a.jpg", Photos() + "/c.gif"));
}

TEST_F(ThumbDialog, LeavesTheFilesAloneWhenCancelledAndEmptiesThemWhenNothingIsChosen) {
    const TNextDialog cancel([&](QWidget& window) {
        auto& dialog = dynamic_cast<TFrmThumbDialog&>(window);
        ClickFolder(dialog, Photos());
        ClickThumb(dialog, 1);
        Click(Control(dialog, "cmdCancel"));
    });
    EXPECT_FALSE(PickPicturesWithThumbs(2, Files, QIcon()));
    EXPECT_THAT(Files, ElementsAre("kept.jpg"));

    const TNextDialog none([&](QWidget& window) {
        auto& dialog = dynamic_cast<TFrmThumbDialog&>(window);
        EXPECT_EQ(dialog.SelectedFolder(), Home()) << "the cancelled folder is not remembered";
        ClickFolder(dialog, Photos());
        Click(Control(dialog, "cmdOK"));
    });
    EXPECT_TRUE(PickPicturesWithThumbs(2, Files, QIcon()));
    EXPECT_THAT(Files, IsEmpty());
}

TEST_F(ThumbDialog, OpensAPictureThatIsDoubleClicked) {
    ASSERT_TRUE(CreateFolders("bin") && ReplaceFile("bin/xdg-open", "#!/bin/sh\necho \"$1\" >>\"$HOME/opened\"\n"));
    std::filesystem::permissions("bin/xdg-open", std::filesystem::perms::owner_all);
    qputenv("PATH", qgetenv("HOME") + "/bin:" + qgetenv("PATH"));
    const TNextDialog open([&](QWidget& window) {
        auto& dialog = dynamic_cast<TFrmThumbDialog&>(window);
        ClickFolder(dialog, Photos());
        int selects = 0;
        dialog.List().OnSelect = [&](TThumbList&, int) { ++selects; };
        MovePointer(PointOf(*dialog.List().Items().at(1)));
        DoubleClickPointer();
        EXPECT_TRUE(WaitUntil([] { return ReadFile("opened") == Photos() + "/b.png\n"; }));
        EXPECT_EQ(selects, 2) << "a click, then the double click";
        Click(Control(dialog, "cmdOK"));
    });
    EXPECT_TRUE(PickPicturesWithThumbs(2, Files, QIcon()));
    EXPECT_THAT(Files, ElementsAre(Photos() + "/b.png"));
}

TEST_F(ThumbDialog, SpeaksPortuguese) {
    const TNextDialog look([&](QWidget& window) {
        auto& dialog = dynamic_cast<TFrmThumbDialog&>(window);
        EXPECT_EQ(dialog.windowTitle(), "Escolher imagens");
        EXPECT_EQ(Control<QPushButton>(dialog, "cmdCancel").text(), "Cancelar");
        EXPECT_EQ(Control<QLabel>(dialog.List(), "lblBusy").text(), "Carregando as miniaturas...");
        ClickFolder(dialog, Photos());
        ClickThumb(dialog, 1);
        EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
        Screenshot(dialog, "ThumbDialog-pt");
        Click(Control(dialog, "cmdOK"));
    });
    EXPECT_TRUE(PickPicturesWithThumbs(1, Files, QIcon()));
    EXPECT_THAT(Files, ElementsAre(Photos() + "/b.png"));
}

}  // namespace
