#include <fstream>
#include <functional>

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include "tests/components/UnitPictavoBox/TPictavoBoxTest.h"
#include "tests/support/Commands.h"
#include "tests/support/RealPointer.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/Waiting.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class PictureCommands : public TPictavoBoxTest {
protected:
    PictureCommands() {
        Window.resize(900, 400);
        Box->setGeometry(0, 0, 900, 400);
        Box->SetToolBarVisible(true);
    }

    QToolButton& Button(const char* name) const { return Control<QToolButton>(*Box, name); }
    QAction& Item(const char* name) const { return Control<QAction>(*Box, name); }

    std::vector<std::string> EnabledButtons() const {
        std::vector<std::string> names;
        for (const QToolButton* button : Box->findChildren<QToolButton*>()) {
            if (button->isEnabled() && button->objectName().startsWith("cmd") &&
                button->objectName() != "cmdToggleToolBar") {
                names.push_back(button->objectName().toStdString());
            }
        }
        std::ranges::sort(names);
        return names;
    }

    /// As the desktop asks for it after a press of the right button.
    QMenu* OpenImageMenu() {
        QWidget& image = Box->ImageControl();
        const QPoint point(image.width() / 2, image.height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, image.mapToGlobal(point));
        QApplication::sendEvent(&image, &event);
        EXPECT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 5s));
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
};

TEST_F(PictureCommands, EnableWhatThePictureAndTheLockAllow) {
    EXPECT_THAT(EnabledButtons(),
                ElementsAre("cmdAcquireImage", "cmdConfigureEditor", "cmdFullScreen", "cmdLoadImage",
                            "cmdLoadImageWithThumbs", "cmdNewWindow", "cmdPasteImage", "cmdSelectSource"));
    Box->SetValue(PngText(Quadrants({20, 20})));
    Box->SetLocked(true);
    EXPECT_THAT(EnabledButtons(), ElementsAre("cmdCopyImage", "cmdFullScreen", "cmdHandScroll", "cmdHandZoom",
                                              "cmdNewWindow", "cmdPrintImage", "cmdStretch"));
    EXPECT_TRUE(Control<QComboBox>(*Box, "cboZoom").isEnabled());
    Box->SetLocked(false);
    EXPECT_EQ(EnabledButtons().size(), 20U);
}

TEST_F(PictureCommands, AreLabelledInTheBoxsLanguage) {
    EXPECT_EQ(Button("cmdLoadImage").toolTip(), "Open a picture");
    EXPECT_EQ(Item("mnuDoCrop").text(), "Crop to the selection");
    Box->SetLanguage(1);
    EXPECT_EQ(Button("cmdLoadImage").accessibleName(), "Abrir uma imagem");
    EXPECT_EQ(Item("mnuZoom800").text(), "800%");
    EXPECT_EQ(Box->GetText(10), "Não foi possível abrir a imagem %s.\r\n%s");
    ResourceCenter().SetLanguage("eg");
    Box->SetLanguage(7);
    EXPECT_THAT(Box->GetText(9), testing::Not(IsEmpty())) << "the program's language";
}

TEST_F(PictureCommands, TakeATypedZoomWithoutUpperBound) {
    Box->SetValue(PngText(Quadrants({20, 20})));
    auto& combo = Control<QComboBox>(*Box, "cboZoom");
    for (const auto& [typed, zoom] :
         std::initializer_list<std::pair<std::string, int>>{{"250%", 250}, {"0", 250}, {"many", 250}, {"5000", 5000}}) {
        TypeInto(*combo.lineEdit(), typed);
        QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
        EXPECT_EQ(Box->Zoom(), zoom) << typed;
    }
    EXPECT_EQ(combo.count(), 9) << "nothing typed becomes an item";
    Box->SetZoom(400);
    EXPECT_EQ(combo.currentText(), "400%");
    combo.setCurrentIndex(1);
    Q_EMIT combo.activated(1);
    EXPECT_EQ(Box->Zoom(), 25);
}

TEST_F(PictureCommands, CopyAndPasteThroughTheClipboard) {
    QGuiApplication::clipboard()->clear();
    Click(Button("cmdPasteImage"));
    EXPECT_THAT(Reasons, IsEmpty()) << "nothing to paste";

    Box->SetValue(PngText(Quadrants({30, 20})));
    Click(Button("cmdCutImage"));
    EXPECT_FALSE(Box->HasImage());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(30, 20));
    Forget();
    Click(Button("cmdPasteImage"));
    EXPECT_EQ(Box->Picture().size(), QSize(30, 20));
    EXPECT_EQ(Box->Picture().pixel(25, 15), qRgb(255, 255, 0));
    EXPECT_THAT(Reasons, ElementsAre(11, 2));
}

TEST_F(PictureCommands, ShareTheClipboardWithAnotherProgram) {
    const std::string png = SaveBitmapToStream(Quadrants({36, 24}), TSaveFormat::Png, 24).value();
    std::ofstream("theirs.png", std::ios::binary) << png;
    QProcess put;
    put.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-i", "theirs.png"});
    ASSERT_TRUE(put.waitForFinished(10'000)) << "xclip keeps the picture in a process of its own";
    ASSERT_TRUE(WaitUntil([] { return QGuiApplication::clipboard()->mimeData()->hasImage(); }));
    Click(Button("cmdPasteImage"));
    EXPECT_EQ(Box->Picture().size(), QSize(36, 24));
    EXPECT_EQ(Box->Picture().pixel(30, 20), qRgb(255, 255, 0));

    Box->SetValue(PngText(Quadrants({14, 22})));
    // The display gives the clipboard only to a program that has heard from the user since the last owner took it.
    MovePointer(PointOf(Box->ImageControl()));
    PressPointer();
    ReleasePointer();
    Click(Button("cmdCopyImage"));
    QProcess get;
    get.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
    ASSERT_TRUE(WaitUntil([&get] { return get.state() == QProcess::NotRunning; }, 10s)) << "Qt answers while we wait";
    const QImage theirs = QImage::fromData(get.readAllStandardOutput(), "PNG");
    EXPECT_EQ(theirs.size(), QSize(14, 22));
    EXPECT_EQ(theirs.pixel(0, 0), qRgb(255, 0, 0));
}

TEST_F(PictureCommands, APictureTooLargeToHoldChangesNothing) {
    const QImage tooLong(1, 100'001, QImage::Format_RGB32);
    ASSERT_FALSE(tooLong.isNull());
    for (const auto& [name, bring] : std::initializer_list<std::pair<const char*, std::function<bool()>>>{
             {"assigned", [this, &tooLong] { return Box->AssignBitmap(tooLong, TPictureChangeReason::Load); }},
             {"pasted", [this, &tooLong] {
                  QGuiApplication::clipboard()->setImage(tooLong);
                  Box->PasteImage();
                  return Box->Picture().height() == tooLong.height();
              }}}) {
        SCOPED_TRACE(name);
        Box->SetValue(PngText(Quadrants({30, 20})));
        const std::string before = Box->GetValue();
        Forget();
        EXPECT_FALSE(bring());
        EXPECT_EQ(Box->Picture().size(), QSize(30, 20));
        EXPECT_EQ(Box->GetValue(), before);
        EXPECT_THAT(Reasons, IsEmpty());
        EXPECT_EQ(Changes, 0);
    }
}

TEST_F(PictureCommands, StretchFillsTheAreaUntilTheNextZoom) {
    Box->SetValue(PngText(Quadrants({10, 10})));
    Forget();
    Click(Button("cmdStretch"));
    EXPECT_TRUE(Box->Stretch());
    EXPECT_TRUE(Button("cmdStretch").isChecked());
    EXPECT_EQ(Box->ImageSize(), Box->findChild<QScrollArea*>("pnlScrollBox")->viewport()->size());
    EXPECT_THAT(Reasons, IsEmpty()) << "no change of the value";
    Click(Button("cmdStretch"));
    EXPECT_EQ(Box->ImageSize(), QSize(10, 10));
    EXPECT_FALSE(Button("cmdStretch").isChecked());

    Box->ClearImage();
    EXPECT_FALSE(Button("cmdPrintImage").isEnabled());
    Box->SetStretch(true);
    EXPECT_TRUE(Button("cmdPrintImage").isEnabled()) << "the stretched control has a size even without a picture";
    Box->ApplyZoom(100);
    EXPECT_FALSE(Box->Stretch());
    EXPECT_FALSE(Button("cmdPrintImage").isEnabled());
}

TEST_F(PictureCommands, ScrollAPictureLargerThanTheAreaUnlessTheirBarsAreOff) {
    Box->SetValue(PngText(Quadrants({2000, 2000})));
    Box->ApplyZoom(100);
    const QScrollArea& area = *Box->findChild<QScrollArea*>("pnlScrollBox");
    EXPECT_TRUE(Box->ScrollBars());
    EXPECT_TRUE(WaitUntil([&] { return area.horizontalScrollBar()->isVisible(); }, 5s));
    Box->SetScrollBars(false);
    EXPECT_FALSE(Box->ScrollBars());
    EXPECT_TRUE(WaitUntil([&] { return !area.horizontalScrollBar()->isVisible(); }, 5s));
    EXPECT_FALSE(area.verticalScrollBar()->isVisible());
}

TEST_F(PictureCommands, ShowTheirPicturesOrTheirTexts) {
    Box->SetToolBarIcons(false);
    EXPECT_FALSE(Box->ToolBarIcons());
    EXPECT_TRUE(Button("cmdLoadImage").icon().isNull());
    EXPECT_EQ(Button("cmdLoadImage").toolButtonStyle(), Qt::ToolButtonTextOnly);
    Box->SetToolBarIcons(true);
    EXPECT_FALSE(Button("cmdLoadImage").icon().isNull());
    EXPECT_EQ(Button("cmdLoadImage").toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(PictureCommands, TheMenuFollowsTheButtons) {
    Box->SetValue(PngText(Quadrants({100, 100})));
    Click(Button("cmdCropFixed"));
    QMenu* menu = OpenImageMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->objectName(), "ImageMenu");
    EXPECT_TRUE(Item("mnuCropFixed").isChecked());
    EXPECT_FALSE(Item("mnuHandScroll").isChecked());
    EXPECT_EQ(Item("mnuToggleToolBar").text(), "Hide the tool bar");
    Box->SetLocked(true);
    menu->close();
    ASSERT_TRUE(OpenImageMenu());
    EXPECT_FALSE(Item("mnuClearImage").isEnabled());
    EXPECT_TRUE(Item("mnuCopyImage").isEnabled());
    Item("mnuToggleToolBar").trigger();
    EXPECT_FALSE(Box->IsToolBarVisible());
    QApplication::activePopupWidget()->close();

    EXPECT_TRUE(Box->ShowMenu());
    Box->SetShowMenu(false);
    EXPECT_FALSE(Box->ShowMenu());
    QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, Box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&Box->ImageControl(), &event);
    QTest::qWait(100);
    EXPECT_FALSE(QApplication::activePopupWidget());
}

TEST_F(PictureCommands, TheToolBarShowsWhileThePointerIsOverTheBox) {
    Box->SetToolBarVisible(false);
    Box->setGeometry(0, 0, 600, 400);
    QWidget elsewhere(&Window);
    elsewhere.setGeometry(650, 50, 200, 200);
    elsewhere.show();

    MovePointer(PointOf(*Box, 0.5, 0.5));
    EXPECT_TRUE(Box->IsToolBarVisible());
    PulseFor(Clock, 2500ms);
    EXPECT_TRUE(Box->IsToolBarVisible());
    MovePointer(PointOf(elsewhere));
    PulseFor(Clock, 1100ms);
    EXPECT_FALSE(Box->IsToolBarVisible());

    Box->SetToolBar(false);
    MovePointer(PointOf(*Box, 0.5, 0.5));
    EXPECT_FALSE(Box->IsToolBarVisible());
}

/// The menus and the zoom list are windows of their own, which need not lie over the box.
TEST_F(PictureCommands, TheToolBarStaysWhileAMenuOrTheZoomListIsOpen) {
    Box->SetValue(PngText(Quadrants({60, 60})));
    for (const auto& [name, open] : std::initializer_list<std::pair<const char*, std::function<QWidget*()>>>{
             {"image menu", [this] { return OpenImageMenu(); }},
             {"zoom list", [this] {
                  Control<QComboBox>(*Box, "cboZoom").showPopup();
                  EXPECT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 5s));
                  return QApplication::activePopupWidget();
              }}}) {
        SCOPED_TRACE(name);
        MovePointer(PointOf(*Box, 0.5, 0.5));
        ASSERT_TRUE(Box->IsToolBarVisible());
        QWidget* popup = open();
        ASSERT_TRUE(popup);
        MovePointer(popup->mapToGlobal(QPoint(popup->width() / 2, popup->height() - 3)));
        PulseFor(Clock, 2500ms);
        EXPECT_TRUE(Box->IsToolBarVisible());
        popup->close();
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 5s));
    }
}

TEST_F(PictureCommands, TheSeparateWindowClosesByItsButtonAndGivesTheBoxBack) {
    Box->SetValue(PngText(Quadrants({60, 60})));
    Box->setGeometry(5, 6, 880, 300);
    Box->SetToolBarVisible(false);
    Box->SetToolBarVisible(true);
    for (const char* command : {"cmdFullScreen", "cmdNewWindow"}) {
        SCOPED_TRACE(command);
        const TNextDialog inWindow([this, command](QWidget& window) {
            EXPECT_EQ(Box->window(), &window);
            EXPECT_TRUE(Button(command).isChecked());
            EXPECT_FALSE(Button(command == std::string("cmdNewWindow") ? "cmdFullScreen" : "cmdNewWindow").isEnabled());
            Screenshot(window, std::string("PictureBox-") + command);
            Click(Button(command));
        });
        Click(Button(command));
        EXPECT_TRUE(inWindow.IsDone());
        EXPECT_EQ(Box->parentWidget(), &Window);
        EXPECT_EQ(Box->geometry(), QRect(5, 6, 880, 300));
        EXPECT_FALSE(Box->SeparateWindow());
        for (const char* button : {"cmdFullScreen", "cmdNewWindow"}) {
            EXPECT_TRUE(Button(button).isEnabled());
            EXPECT_FALSE(Button(button).isChecked());
        }
    }
}

TEST_F(PictureCommands, TheSeparateWindowGivesTheBoxBackToItsPlaceInTheLayout) {
    QWidget page;
    page.resize(300, 200);
    auto* layout = new QVBoxLayout(&page);
    auto* above = new QLabel("above", &page);
    layout->addWidget(above);
    auto* box = new TPictavoBox(&page);
    layout->addWidget(box, 1);
    ShowAndWait(page);
    const TNextDialog inWindow([box](QWidget& /*window*/) { box->ShowInWindow(false); });
    box->ShowInWindow(false);
    EXPECT_TRUE(inWindow.IsDone());
    EXPECT_EQ(box->parentWidget(), &page);
    EXPECT_EQ(layout->indexOf(box), 1) << "below the label, as before";
    EXPECT_EQ(layout->stretch(1), 1);
    EXPECT_EQ(page.findChild<QWidget*>("pnlPictavoPlace"), nullptr);
    page.resize(500, 400);
    QTest::qWait(50);
    EXPECT_EQ(box->width(), page.width() - 2 * layout->contentsMargins().left()) << "it follows its parent again";
    EXPECT_GT(box->height(), 300);
    EXPECT_LT(above->geometry().bottom(), box->geometry().top());
}

TEST_F(PictureCommands, PrintingAsksTheHostFirst) {
    std::vector<std::string> requests;
    Box->OnQueryPrintInfo = [](TNameValueList& params) { params.SetValue("Mode", ""); };
    Box->OnPrintRequest = [&requests](TNameValueList& params) { requests.push_back(params.CommaText()); };
    Box->SetValue(PngText(Quadrants({6, 6})));
    Click(Button("cmdPrintImage"));
    EXPECT_THAT(requests, IsEmpty()) << "a host that empties the mode prints nothing";
    int x = 0;
    int y = 0;
    EXPECT_FALSE(Box->GetPrintDpi(x, y));
    Box->SetValue(WritePictureValue({PngText(Quadrants({6, 6})), TPictureType::Png, 100, 300, 200, true}));
    EXPECT_TRUE(Box->GetPrintDpi(x, y));
    EXPECT_EQ(QPoint(x, y), QPoint(300, 200));
    QImage copy;
    EXPECT_TRUE(Box->CopyToBitmap(copy));
    EXPECT_EQ(copy.size(), QSize(6, 6));
}

}  // namespace

namespace {

TEST_F(PictureCommands, ShowTheirTextsWholeInBothLanguages) {
    Box->SetValue(WritePictureValue({PngText(Quadrants({300, 200})), TPictureType::Png, 150}));
    for (const auto& [language, name] : {std::pair{1, "pt"}, {2, "eg"}}) {
        Box->SetLanguage(language);
        EXPECT_THAT(ClippedTexts(Window), IsEmpty());
        Screenshot(Window, std::string("PictureBox-") + name);
        QMenu* menu = OpenImageMenu();
        ASSERT_TRUE(menu);
        EXPECT_THAT(ClippedTexts(*menu), IsEmpty());
        Screenshot(*menu, std::string("PictureBoxMenu-") + name);
        menu->close();
        const TNextDialog inWindow([&](QWidget& window) {
            Screenshot(window, std::string("PictureBoxWindow-") + name);
            window.close();
        });
        Click(Button("cmdNewWindow"));
    }
}

}  // namespace
