#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

#include "components/FormProperties/TFrmProperties.h"
#include "tests/components/UnitPictavoBox/TPictavoBoxTest.h"
#include "tests/support/TNextDialog.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class PictureProperties : public TPictavoBoxTest {
protected:
    PictureProperties() {
        Box->SetValue(WritePictureValue({PngText(Quadrants({16, 16})), TPictureType::Png, 100}));
        Forget();
    }
};

TEST_F(PictureProperties, ANewResolutionNeedsNoQuestion) {
    const TNextDialog answer([](QWidget& dialog) {
        EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
        Screenshot(dialog, "PictureProperties-eg");
        Click(Control<QCheckBox>(dialog, "chkApplyDPI"));
        Control<QSpinBox>(dialog, "spinDPI").setValue(300);
        Click(Control<QPushButton>(dialog, "cmdOK"));
    });
    Box->EditImageProperties();
    EXPECT_THAT(Prompts.Messages, IsEmpty());
    EXPECT_TRUE(Box->DpiApply());
    EXPECT_EQ(Box->Dpi(), (TResolution{300, 300}));
    EXPECT_THAT(Reasons, ElementsAre(11, 10));
    EXPECT_EQ(Changes, 1);
}

TEST_F(PictureProperties, ANewFormatIsConfirmed) {
    Prompts.Answers = {TMessageButton::No, TMessageButton::Yes};
    const TNextDialog answer([this](QWidget& dialog) {
        auto& format = Control<QComboBox>(dialog, "cboFormat");
        format.setCurrentIndex(static_cast<int>(TPictureType::Png8));
        Click(Control<QPushButton>(dialog, "cmdOK"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(format.currentIndex(), 2);
        Click(Control<QPushButton>(dialog, "cmdOK"));
        EXPECT_EQ(Prompts.Messages.size(), 2U);
    });
    Box->EditImageProperties();
    ASSERT_FALSE(Prompts.Messages.empty());
    EXPECT_EQ(Prompts.Messages.front(), "Change the format from \"PNG in colour\" to \"PNG in 256 greys\"?\r\n"
                                        "The picture will be written anew in that format.");
    EXPECT_EQ(Box->PictureType(), TPictureType::Png8);
    const std::optional<QImage> written = LoadBitmapFromText(ImageOf(Box->GetValue()));
    ASSERT_TRUE(written);
    EXPECT_EQ(qRed(written->pixel(0, 0)), qGreen(written->pixel(0, 0))) << "grey";
}

TEST_F(PictureProperties, CancelChangesNothing) {
    const TNextDialog answer([](QWidget& dialog) {
        Control<QComboBox>(dialog, "cboFormat").setCurrentIndex(0);
        Click(Control<QPushButton>(dialog, "cmdCancel"));
    });
    Box->EditImageProperties();
    EXPECT_EQ(Box->PictureType(), TPictureType::Png);
    EXPECT_THAT(Reasons, IsEmpty());
}

TEST_F(PictureProperties, TheFormatAloneIsAskedInALowerWindowWithoutQuestion) {
    Box->SetLanguage(1);
    {
        TFrmProperties dialog(*Box);
        const int full = dialog.height();
        dialog.SetFormatOnly(0);
        EXPECT_EQ(dialog.height(), full);
        dialog.SetFormatOnly(1);
        EXPECT_LT(dialog.height(), full);
        EXPECT_TRUE(Control<QGroupBox>(dialog, "GroupPrint").isHidden());
    }
    const TNextDialog answer([](QWidget& dialog) {
        EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
        Screenshot(dialog, "PictureProperties-pt-format");
        Control<QComboBox>(dialog, "cboFormat").setCurrentIndex(static_cast<int>(TPictureType::Png1));
        Click(Control<QPushButton>(dialog, "cmdOK"));
    });
    Box->ChooseStoredFormat();
    EXPECT_THAT(Prompts.Messages, IsEmpty());
    EXPECT_EQ(Box->PictureType(), TPictureType::Png1);
    EXPECT_FALSE(Box->DpiApply());
}

TEST_F(PictureProperties, ShowsInPortuguese) {
    Box->SetLanguage(1);
    const TNextDialog answer([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Propriedades da imagem");
        EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
        Screenshot(dialog, "PictureProperties-pt");
        Click(Control<QPushButton>(dialog, "cmdCancel"));
    });
    Box->EditImageProperties();
}

TEST_F(PictureProperties, ShowsAResolutionAsItIsInTheMiddleOfTheDesktop) {
    Box->window()->move(0, 0);
    const TNextDialog answer([](QWidget& dialog) {
        EXPECT_EQ(Control<QSpinBox>(dialog, "spinDPI").value(), -300);
        const QPoint middle = dialog.screen()->availableGeometry().center();
        EXPECT_LE((MiddleOf(dialog) - middle).manhattanLength(), 16) << "the frame may come later";
        Click(Control<QPushButton>(dialog, "cmdOK"));
    });
    Box->SetValue(WritePictureValue({PngText(Quadrants({16, 16})), TPictureType::Png, 100, -300, -300, true}));
    Box->EditImageProperties();
    EXPECT_EQ(Box->Dpi(), (TResolution{-300, -300}));
}

TEST_F(PictureProperties, LendsItsFormatGroupToAnotherDialog) {
    TFrmProperties properties(*Box);
    properties.Setup(TPictureType::Png, false, 0);
    QDialog other;
    QGroupBox* group = properties.MoveFormatGroup(other);
    EXPECT_EQ(group->parentWidget(), &other);
    EXPECT_EQ(properties.findChild<QGroupBox*>("GroupSave"), nullptr);
    EXPECT_EQ(other.findChild<QComboBox*>("cboFormat"), properties.FormatCombo());
    properties.FormatCombo()->setCurrentIndex(static_cast<int>(TPictureType::Png4));
    TPictureType type = TPictureType::Jpg;
    bool apply = false;
    int dpi = 0;
    properties.Read(type, apply, dpi);
    EXPECT_EQ(type, TPictureType::Png4);
}

}  // namespace
