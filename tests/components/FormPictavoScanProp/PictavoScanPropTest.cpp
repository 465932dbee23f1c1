#include <gmock/gmock.h>

#include <QBuffer>
#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "components/FormPictavoScanProp/TFrmPictavoScanProp.h"
#include "components/FormProperties/TFrmProperties.h"
#include "components/TSuperFormComponents.h"
#include "components/UnitPager/TPager.h"
#include "components/UnitPager/TPagerComponent.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "core/TCoreRuntime.h"
#include "core/UnitEncode/Encodings.h"
#include "core/UnitImageCenter/Pictures.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/CommaText.h"
#include "core/UnitUtils/TNameValueList.h"
#include "superform/TSuperFormEngine.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/TTestScanner.h"
#include "tests/support/Windows.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::string PictureValue(QColor color) {
    QImage image(QSize(40, 30), QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const std::vector<std::string> items{"Image=" + EncodeString(png.toStdString(), TEncoding::Mime64), "IType=png"};
    return "pctv:/" + ToCommaText(items);
}

/// A page as its stored format and the picture that its "Comp" text holds; "" and a null picture for none.
struct TStoredPage {
    std::string Type;
    QImage Picture;
};

std::vector<TStoredPage> StoredPages(const TXmlDoc& document) {
    std::vector<TStoredPage> pages;
    for (const TXmlDoc& page : document.Peek("Pages").Children()) {
        const std::string& comp = page.Peek("Comp").Text();
        const TNameValueList items = TNameValueList::FromCommaText(comp.substr(std::min<std::size_t>(6, comp.size())));
        pages.push_back({items.Value("IType"), LoadBitmapFromText(items.Value("Image")).value_or(QImage())});
    }
    return pages;
}

std::vector<TStoredPage> StoredPages(const std::string& pagerValue) {
    TXmlDoc document;
    EXPECT_TRUE(document.TryLoadFromString(std::string_view(pagerValue).substr(5)));
    return StoredPages(document);
}

/// What a solid black scan of the test scanner at 50 dpi stored as "png4" looks like.
MATCHER(IsBlackScan, "") {
    return arg.Type == "png4" && arg.Picture.size() == QSize(157, 196) && arg.Picture.pixel(80, 100) == qRgb(0, 0, 0);
}

MATCHER_P(IsPicture, color, "") {
    return arg.Type == "png" && arg.Picture.size() == QSize(40, 30) && arg.Picture.pixelColor(20, 15) == color;
}

MATCHER(IsEmptyPage, "") {
    return arg.Type.empty() && arg.Picture.isNull();
}

TDialogScript Scan() {
    return [](QWidget& dialog) { Click(Control(dialog, "cmdScan")); };
}

TDialogScript CancelScan() {
    return [](QWidget& dialog) { Click(Control(dialog, "cmdCancel")); };
}

/// A pager of two pictures, red then blue, that shows the first; a scan asked for on it opens the dialog.
class PictavoScanProp : public testing::Test {
protected:
    PictavoScanProp() {
        ResourceCenter().SetFolder(BuiltProgram("superform") + "/");
        Window.setGeometry(100, 100, 600, 460);
        Pager = new TPager(&Window);
        Pager->setGeometry(10, 10, 520, 400);
        Pager->SetComponentKind("PICTAV");
        Pager->SetLanguage(2);
        Pager->SetValue(ToCommaText(std::vector<std::string>{PictureValue(Qt::red), PictureValue(Qt::blue)}));
        Pager->OnChange = [this] { ++Changes; };
        ShowAndWait(Window);
    }

    TPictavoBox& Box() const { return *Pager->Content()->PictureBox(); }

    /// Opens the dialog as the box's scan command does, chooses a format and presses Acquire once for each scan
    /// script, then Close. Each script plays the scanner's own dialog of its press.
    void ScanPages(const std::vector<TDialogScript>& scans, TPictureType format = TPictureType::Png4) {
        const TNextDialog pages([&](QWidget& dialog) {
            Control<QComboBox>(dialog, "cboFormat").setCurrentIndex(static_cast<int>(format));
            for (const TDialogScript& scan : scans) {
                const TNextDialog scanner(scan);
                Click(Control(dialog, "cmdAcquire"));
            }
            Count = dynamic_cast<TFrmPictavoScanProp&>(dialog).Count();
            Click(Control(dialog, "cmdClose"));
        });
        EXPECT_TRUE(Box().AcquireImage(false));
    }

    TScriptedPrompts Prompts;
    TCoreRuntime Runtime;
    TSuperFormEngine Engine;
    TSuperFormComponents Components{Engine};
    TTestScanner Scanner{{"test-picture", "\"Solid black\""}};
    QWidget Window;
    TPager* Pager = nullptr;
    int Changes = 0;
    int Count = -1;
};

TEST_F(PictavoScanProp, FillsTheShownPageAndAddsAPageAfterItForEachFurtherScan) {
    ScanPages({Scan(), Scan(), Scan()});
    EXPECT_EQ(Count, 3);
    EXPECT_EQ(Pager->CurrentPage(), 2);
    EXPECT_TRUE(Box().HasImage());
    EXPECT_THAT(StoredPages(*Pager->Document()),
                ElementsAre(IsBlackScan(), IsBlackScan(), IsBlackScan(), IsPicture(QColor(Qt::blue))))
        << "each scan is stored as it comes";
    EXPECT_THAT(StoredPages(Pager->GetValue()),
                ElementsAre(IsBlackScan(), IsBlackScan(), IsBlackScan(), IsPicture(QColor(Qt::blue))));
    EXPECT_GT(Changes, 0);
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(PictavoScanProp, AScanThatBringsNothingLeavesThePagesAsTheyWere) {
    ScanPages({CancelScan()});
    EXPECT_EQ(Count, 0);
    EXPECT_THAT(Prompts.Messages, ElementsAre("The scan brought no picture."));
    EXPECT_EQ(Pager->PageCount(), 2);
    EXPECT_EQ(Pager->CurrentPage(), 0);
    EXPECT_EQ(Changes, 0);
    EXPECT_THAT(StoredPages(Pager->GetValue()), ElementsAre(IsPicture(QColor(Qt::red)), IsPicture(QColor(Qt::blue))));
}

/// The page of a later press is made before its scan, so that a scan which brings nothing leaves it empty.
TEST_F(PictavoScanProp, AFailedLaterScanLeavesItsNewPageEmpty) {
    ScanPages({Scan(), CancelScan()});
    EXPECT_EQ(Count, 1);
    EXPECT_THAT(Prompts.Messages, ElementsAre("The scan brought no picture."));
    EXPECT_EQ(Pager->CurrentPage(), 1);
    EXPECT_FALSE(Box().HasImage());
    EXPECT_THAT(StoredPages(Pager->GetValue()), ElementsAre(IsBlackScan(), IsEmptyPage(), IsPicture(QColor(Qt::blue))));
}

/// Escape presses Close: the dialog ends as done, as Close itself ends it.
TEST_F(PictavoScanProp, EscapeClosesItAsCloseDoes) {
    for (const char* how : {"Close", "Escape"}) {
        SCOPED_TRACE(how);
        int result = -1;
        const TNextDialog pages([&](QWidget& dialog) {
            QObject::connect(&dynamic_cast<QDialog&>(dialog), &QDialog::finished, [&](int code) { result = code; });
            if (std::string_view(how) == "Escape") {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else {
                Click(Control(dialog, "cmdClose"));
            }
        });
        EXPECT_TRUE(Box().AcquireImage(false));
        EXPECT_TRUE(pages.IsDone());
        EXPECT_EQ(result, QDialog::Accepted);
    }
    EXPECT_EQ(Pager->PageCount(), 2);
}

/// A task of the form may free the pager while the dialog is open, and the dialog goes with it.
TEST_F(PictavoScanProp, GoesWithAPagerThatIsFreedWhileItIsOpen) {
    QPointer<QWidget> shown;
    const TNextDialog pages([&](QWidget& dialog) {
        shown = &dialog;
        delete Pager;
    });
    static_cast<void>(Box().AcquireImage(false));
    EXPECT_TRUE(pages.IsDone());
    EXPECT_TRUE(shown.isNull());
}

/// The dialog speaks the pager's language, shows the box's stored format, and leaves nothing behind on the box.
TEST_F(PictavoScanProp, ShowsTheFormatOfTheBoxInThePagersLanguage) {
    for (const auto& [language, code, caption, acquire, close, format] :
         {std::tuple{1, "pt", "Digitalizar páginas", "Digitalizar página", "Fechar", "PNG em cores"},
          {2, "eg", "Scan pages", "Scan a page", "Close", "PNG in colour"}}) {
        SCOPED_TRACE(code);
        Pager->SetLanguage(language);
        const std::string suffix = code;
        const TNextDialog pages([&](QWidget& dialog) {
            EXPECT_EQ(dialog.objectName(), "FrmPictavoScanProp");
            EXPECT_EQ(dialog.windowTitle().toStdString(), caption);
            EXPECT_EQ(Control<QPushButton>(dialog, "cmdAcquire").text().toStdString(), acquire);
            EXPECT_TRUE(Control<QPushButton>(dialog, "cmdAcquire").isDefault());
            EXPECT_EQ(Control<QPushButton>(dialog, "cmdClose").text().toStdString(), close);
            auto& group = Control<QGroupBox>(dialog, "GroupSave");
            EXPECT_TRUE(group.isVisible());
            EXPECT_EQ(Control<QComboBox>(group, "cboFormat").currentText().toStdString(), format);
            EXPECT_GE(dialog.width(), 252);
            EXPECT_GE(dialog.height(), 132);
            const QPoint centre = dialog.screen()->availableGeometry().center();
            EXPECT_LE((MiddleOf(dialog) - centre).manhattanLength(), 16) << "the frame may come later";
            EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
            Screenshot(dialog, "PictavoScanProp-" + suffix);
            Click(Control(dialog, "cmdClose"));
        });
        EXPECT_TRUE(Box().AcquireImage(false));
        EXPECT_THAT(Box().findChildren<TFrmProperties*>(), IsEmpty());
    }
    EXPECT_EQ(Pager->PageCount(), 2);
    EXPECT_EQ(Changes, 0);
}

}  // namespace
