#include <fstream>

#include "components/UnitPictavoBox/PictureValue.h"
#include "core/UnitEncode/Encodings.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitSuForm/TSuperForm.h"
#include "tests/components/UnitPictavoBox/TPictavoBoxTest.h"
#include "tests/support/TNextDialog.h"

namespace {

std::string Escaped(std::string_view text) {
    return EncodeString(text, TEncoding::Xml);
}

std::string PngFileText(QSize size) {
    return EncodeString(*SaveBitmapToStream(Quadrants(size), TSaveFormat::Png, 24), TEncoding::Mime64);
}

/// A document with a picture box "photo" on its guide form, and a button for each macro.
std::string Document(const std::string& photo, const std::string& extraElements = {}) {
    return R"(<SuperForm><Forms><Form Key="main" Caption="Main"><Definition><Appearance Width="600" Height="400" Language="2"/>)"
           R"(<PictureBox Name="photo" FieldName="Photo" Left="0" Top="0" Width="400" Height="300"/>)" +
           extraElements +
           R"(<CommandButton Name="clean" Left="410" Top="0" OnClick="Macro=PictavoCleaner,Pictavo=photo"/>)"
           R"(<CommandButton Name="find" Left="410" Top="30" OnClick="Macro=PictavoFinder,Pictavo=photo,ResName=logo"/>)"
           R"(<CommandButton Name="nested" Left="410" Top="60")"
           R"( OnClick="Macro=PictavoFinderIFX,Pictavo=photo,ResName=other,SourcePictavo=source"/>)"
           R"(<CommandButton Name="wrong" Left="410" Top="90" OnClick="Macro=PictavoCleaner,Pictavo=clean"/>)"
           R"(</Definition></Form></Forms><Macros><Classes Guide="main"/></Macros><Data><Record Form="main"><Photo>)" +
           Escaped(photo) + "</Photo></Record></Data></SuperForm>";
}

class PictureForms : public TPictavoBoxTest {
protected:
    PictureForms() {
        Form->resize(600, 400);
        Form->show();
        Form->OnQueryValue = [this](const TValueQuery& query) -> TValueAnswer {
            const auto answer = Answers.find(std::string(query.Name) + "/" + std::string(query.ValueType));
            return answer == Answers.end() ? TValueAnswer() : answer->second;
        };
    }

    TFormViewer& Viewer() const { return *Form->FindViewerByClass("Guide"); }
    TPictavoBox& Photo() const { return dynamic_cast<TPictavoBox&>(*Viewer().FindControlByName("photo")); }
    void Press(const char* button) const { Click(*Viewer().FindControlByName(button)); }

    QPointer<TSuperForm> Form = new TSuperForm(&Window);
    std::map<std::string, TNamedValue> Answers;
};

TEST_F(PictureForms, ThePictureBoxIsAnElementWithAPictureValue) {
    const std::string value = WritePictureValue({PngText(Quadrants({50, 40})), TPictureType::Png, 50, 0, 0, false});
    Form->LoadFromText(Document(value));
    EXPECT_EQ(Photo().Picture().size(), QSize(50, 40));
    EXPECT_EQ(Photo().Zoom(), 50);
    EXPECT_FALSE(Form->Modified());
    const std::optional<QImage> asked = AnswerAs<QImage>(Viewer().QueryValue({"photo", TValueType::Picture}));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->size(), QSize(50, 40));

    Photo().RotateImage();
    EXPECT_TRUE(Form->Modified());
    Form->CollectData();
    const std::string stored = Form->Document().Peek("Data").Peek(0).Peek("Photo").Text();
    EXPECT_TRUE(IsPictureValue(stored));
    EXPECT_EQ(LoadBitmapFromText(ImageOf(stored)).value_or(QImage()).size(), QSize(40, 50));
}

TEST_F(PictureForms, AValueSetIntoALockedBoxIsNoChangeOfTheUsers) {
    TFormViewer viewer(&Window);
    int changes = 0;
    viewer.OnChange = [&changes](TFormViewer&) { ++changes; };
    viewer.LoadDefinition(R"(<Form><Definition><PictureBox Name="p" Locked="1" Default=")" + PngFileText({12, 10}) +
                          R"("/></Definition></Form>)");
    auto& box = dynamic_cast<TPictavoBox&>(*viewer.FindControlByName("p"));
    EXPECT_EQ(box.Picture().size(), QSize(12, 10)) << "from the definition";
    EXPECT_TRUE(box.Locked());
    changes = 0;
    viewer.SetControlValue(box, PngText(Quadrants({8, 8})));
    EXPECT_EQ(changes, 0);
    viewer.SetReadOnly(false);
    EXPECT_TRUE(box.Locked()) << "marked locked";
}

TEST_F(PictureForms, TakesTheToolBarAttributesOfTheOldNotation) {
    TFormViewer viewer(&Window);
    viewer.LoadDefinition(R"(<PictureBox Name="a" ShowToolbarToogler="True" Show Toolbar="False" >)"
                          R"(<PictureBox Name="b" ShowToolbarToogler="False" Width="3000" Height="1500" >)");
    auto& a = dynamic_cast<TPictavoBox&>(*viewer.FindControlByName("a"));
    auto& b = dynamic_cast<TPictavoBox&>(*viewer.FindControlByName("b"));
    EXPECT_FALSE(a.ToolBar());
    EXPECT_TRUE(b.ToolBar());
    EXPECT_FALSE(Control(a, "cmdToggleToolBar").isHidden());
    EXPECT_TRUE(Control(b, "cmdToggleToolBar").isHidden());
    EXPECT_EQ(b.size(), QSize(200, 100));
}

TEST_F(PictureForms, TakeTheirColoursAndBorderFromTheDefinition) {
    TFormViewer viewer(&Window);
    viewer.LoadDefinition(R"(<PictureBox Name="a" BackColor="255" Toolbar Background="65280" Border="False" >)"
                          R"(<PictureBox Name="b" >)");
    const auto& a = dynamic_cast<TPictavoBox&>(*viewer.FindControlByName("a"));
    const auto& b = dynamic_cast<TPictavoBox&>(*viewer.FindControlByName("b"));
    EXPECT_EQ(a.BackColor(), QColor(Qt::red));
    EXPECT_EQ(a.ToolBarColor(), QColor(Qt::green));
    EXPECT_FALSE(a.InnerBorderStyle());
    EXPECT_TRUE(b.InnerBorderStyle());
}

TEST_F(PictureForms, APictureBoxThatHoldsControlsBecomesAPanel) {
    TFormViewer viewer(&Window);
    viewer.LoadDefinition(R"(<Form><Definition><PictureBox Name="p"/><Label Name="l" Container="p"/></Definition>)"
                          "</Form>");
    QWidget* container = viewer.FindControlByName("p");
    EXPECT_FALSE(dynamic_cast<TPictavoBox*>(container));
    EXPECT_EQ(viewer.FindControlByName("l")->parentWidget(), container);
}

TEST_F(PictureForms, TheCleanerEmptiesTheBoxAndNoOtherControl) {
    Form->LoadFromText(Document(PngText(Quadrants({20, 20}))));
    Press("clean");
    EXPECT_FALSE(Photo().HasImage());
    Photo().SetValue(PngText(Quadrants({20, 20})));
    Press("wrong");
    EXPECT_TRUE(Photo().HasImage()) << "the button that it names is no picture box";
    EXPECT_THROW(Viewer().ExecuteMacro("Macro=PictavoCleaner,Pictavo=clean"), std::invalid_argument);
}

TEST_F(PictureForms, TheFinderTakesTheHostsPictureOrAsksForAFile) {
    Form->LoadFromText(Document(""));
    Answers.emplace("logo/Picture", Quadrants({64, 32}));
    ReadAPictureOf300Dpi();
    Press("find");
    EXPECT_EQ(Photo().Picture().size(), QSize(64, 32));
    EXPECT_FALSE(Photo().DpiApply()) << "not the resolution of the picture read before";

    Answers.clear();
    std::ofstream("picture.png", std::ios::binary) << *SaveBitmapToStream(Quadrants({24, 48}), TSaveFormat::Png, 24);
    std::ofstream("damaged.png", std::ios::binary) << "\x89PNG\r\n\x1a\n and no more";
    {
        const TNextDialog choose(ChooseFile(std::filesystem::absolute("picture.png").string()));
        Press("find");
    }
    EXPECT_EQ(Photo().Picture().size(), QSize(24, 48));
    {
        const TNextDialog choose(ChooseFile(std::filesystem::absolute("damaged.png").string()));
        Press("find");
    }
    EXPECT_EQ(Photo().Picture().size(), QSize(24, 48)) << "the picture stays";
    ASSERT_FALSE(Prompts.Messages.empty());
    EXPECT_THAT(Prompts.Messages.back(),
                testing::StartsWith("The picture " + std::filesystem::absolute("damaged.png").string() +
                                    " cannot be opened.\r\n"));
}

TEST_F(PictureForms, TheNestedFinderTakesThePictureOfABoxInAnotherDocument) {
    Form->LoadFromText(Document(PngText(Quadrants({10, 10}))));
    const qsizetype forms = Form->findChildren<TSuperForm*>().size();
    const std::string withSource =
        R"(<SuperForm><Forms><Form Key="g" Caption="G"><Definition>)"
        R"(<PictureBox Name="source" FieldName="P"/></Definition></Form></Forms><Macros><Classes Guide="g"/></Macros>)"
        R"(<Data><Record Form="g"><P>)" +
        Escaped(PngText(Quadrants({33, 22}))) + "</P></Record></Data></SuperForm>";
    Answers.emplace("other/_sys:ifxPictavo", std::string(withSource));
    Press("nested");
    EXPECT_EQ(Photo().Picture().size(), QSize(33, 22));

    Photo().SetValue(PngText(Quadrants({10, 10})));
    Answers["other/_sys:ifxPictavo"] = std::string(
        R"(<SuperForm><Forms><Form Key="g" Caption="G"><Definition><CommandButton Name="source"/></Definition></Form></Forms>)"
        R"(<Macros><Classes Guide="g"/></Macros><Data><Record Form="g"/></Data></SuperForm>)");
    Press("nested");
    EXPECT_EQ(Photo().Picture().size(), QSize(10, 10)) << "no box of that name";
    const char* nested = "Macro=PictavoFinderIFX,Pictavo=photo,ResName=other,SourcePictavo=source";
    EXPECT_THROW(Viewer().ExecuteMacro(nested), std::invalid_argument) << "a control of that name is no picture box";
    EXPECT_EQ(Form->findChildren<TSuperForm*>().size(), forms) << "the nested document is gone";

    Answers["other/_sys:ifxPictavo"] = std::string(
        R"(<SuperForm><Forms><Form Key="g" Caption="G"><Definition><Label Name="else"/></Definition></Form></Forms>)"
        R"(<Macros><Classes Guide="g"/></Macros><Data><Record Form="g"/></Data></SuperForm>)");
    EXPECT_NO_THROW(Viewer().ExecuteMacro(nested)) << "no control of that name is no error";
    EXPECT_EQ(Photo().Picture().size(), QSize(10, 10));
}

}  // namespace

namespace {

using PictureHost = TPictavoBoxTest;

TEST_F(PictureHost, TakesOverTheScanAndSeveralFiles) {
    int scans = 0;
    Box->OnScanRequest = [&scans] { ++scans; };
    EXPECT_TRUE(Box->AcquireImage(false));
    EXPECT_EQ(scans, 1);
    Box->OnScanRequest = [] { throw std::runtime_error("no pages"); };
    EXPECT_FALSE(Box->AcquireImage(false));

    std::vector<std::string> chosen;
    Box->OnFilesChosen = [&chosen](const std::vector<std::string>& files) { chosen = files; };
    for (const char* name : {"a.png", "b.png"}) {
        std::ofstream(name, std::ios::binary) << *SaveBitmapToStream(Quadrants({8, 8}), TSaveFormat::Png, 24);
    }
    {
        const std::string folder = std::filesystem::current_path().string() + "/";
        const TNextDialog choose(ChooseFile("\"" + folder + "a.png\" \"" + folder + "b.png\""));
        Box->LoadImage(false);
    }
    EXPECT_EQ(chosen.size(), 2U);
    EXPECT_FALSE(Box->HasImage()) << "they went to the host";
    {
        const TNextDialog choose(ChooseFile(std::filesystem::absolute("a.png").string()));
        Box->LoadImage(false);
    }
    EXPECT_EQ(Box->Picture().size(), QSize(8, 8)) << "one file the box takes itself";
}

TEST_F(PictureHost, DrawsMarksThatStayOutOfTheValue) {
    const std::string value = WritePictureValue({PngText(Quadrants({100, 100})), TPictureType::Png, 200});
    Box->SetValue(value);
    Forget();
    TXmlDoc mark;
    for (const auto& [name, text] : {std::pair{"Left", "20"},
                                     {"Top", "20"},
                                     {"Width", "100"},
                                     {"Height", "60"},
                                     {"PenWidth", "1"},
                                     {"PenColor", "16777215"}}) {
        mark.AddAttribute(name, text);
    }
    Box->DrawMarks(mark);
    EXPECT_EQ(Box->Picture().pixel(10, 25), qRgb(255, 255, 255)) << "the left edge, in the picture's pixels";
    EXPECT_EQ(Box->Picture().pixel(35, 25), qRgb(255, 0, 0));
    EXPECT_TRUE(Reasons.empty());
    EXPECT_EQ(Box->GetValue(), value);
}

}  // namespace
