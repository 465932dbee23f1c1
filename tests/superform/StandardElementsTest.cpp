#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeView>

#include "core/UnitImageCenter/Pictures.h"
#include "platform/desktop/ole/TOleContainer.h"
#include "tests/superform/TViewerTest.h"
#include "tests/support/TNextDialog.h"
#include "widgets/UnitVirtualList/TVirtualList.h"

namespace {

using testing::IsEmpty;

using StandardElements = TViewerTest;

std::string PictureText(const QColor& color) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(color);
    return EncodeString(SaveBitmapToStream(picture, TSaveFormat::Bmp, 24).value(), TEncoding::Mime64);
}

void UseDarkTheme() {
    QApplication::setPalette(QPalette(QColor(0x30, 0x30, 0x30)));
    QApplication::processEvents();
}

QColor ColorAt(QWidget& control, QPoint point) {
    const QImage picture = Screenshot(control);
    return picture.pixelColor(point * picture.devicePixelRatio());
}

/// Between the darkest and the lightest pixel, away from the control's edges.
int ContrastOf(QWidget& control) {
    const QRect inside = control.rect().adjusted(3, 3, -25, -3).translated(control.mapTo(control.window(), QPoint()));
    const QImage picture = control.window()->grab(inside).toImage().convertToFormat(QImage::Format_Grayscale8);
    std::vector<int> greys;
    for (int y = 0; y < picture.height(); ++y) {
        greys.insert(greys.end(), picture.scanLine(y), picture.scanLine(y) + picture.width());
    }
    return std::ranges::max(greys) - std::ranges::min(greys);
}

TEST_F(StandardElements, EditsLimitOnlyWhatTheUserEnters) {
    Load(R"(<TextBox Name="edit" Size="3 chars" Default="plain:default"/>
            <MemoBox Name="memo" Size="4" Default="mime64:/ZGVmYXVsdA=="/>
            <TextBox Name="secret" Password="#?" Default="abc"/>)");
    EXPECT_EQ(ValueOf("edit") + ValueOf("memo"), "defaultdefault");
    EXPECT_EQ(Named<QLineEdit>("secret").displayText(), "###");

    Set("edit", "");
    TypeInto(Named("edit"), "abcdef");
    EXPECT_EQ(ValueOf("edit"), "abc");

    TypeInto(Named("memo"), "a");
    QApplication::clipboard()->setText("bcdef");
    Named("memo").setFocus();
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    PressKey(Qt::Key_X);
    EXPECT_EQ(ValueOf("memo"), "a\r\nbc");
}

TEST_F(StandardElements, AMemoWrapsAtWordsUnlessOneIsEndless) {
    Load(R"(<MemoBox Name="memo"/>)");
    Set("memo", std::string(100'000, 'x'));
    EXPECT_EQ(Named<QPlainTextEdit>("memo").wordWrapMode(), QTextOption::WrapAnywhere);
    Set("memo", "two words");
    EXPECT_EQ(Named<QPlainTextEdit>("memo").wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_EQ(Changes, 2);
}

TEST_F(StandardElements, AComboBoxReadsCountedItemsAndCommaText) {
    Load(R"(<ComboBox Name="combo"/>)");
    const QComboBox& combo = Named<QComboBox>("combo");
    for (const auto& [list, items] : {std::pair{"000003a,b000000-00001000002 c", "a,b| c|"},
                                      {"000001aother", "a|"},
                                      {"999999short", "short|"},
                                      {R"(one,"two, ""2""",three)", R"(one|two, "2"|three|)"},
                                      {"", ""}}) {
        Viewer->SetControlProperty("combo", "List", list);
        QString found;
        for (int i = 0; i < combo.count(); ++i) {
            found += combo.itemText(i) + "|";
        }
        EXPECT_EQ(found, items);
        EXPECT_EQ(ValueOf("combo"), "");
    }
    EXPECT_EQ(Changes, 0);
}

TEST_F(StandardElements, ABlankDateTakesTypingAndOpensItsCalendarAtToday) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Load(R"(<Date Name="day" CalBackColor="13434879" CalTitleBackColor="128" CalTitleColor="65535"
                  CalTextColor="32768" CalTrailColor="255"/>)");
    const std::string today = DateTimeToText(TDateTimeKind::Date, Now());
    EXPECT_EQ(ValueOf("day"), today);
    Set("day", "");
    Named("day").setFocus();
    QTest::keyClicks(&Named("day"), "05031999");
    EXPECT_EQ(ValueOf("day"), "1999-03-05");

    Set("day", "");
    ClickAt({Named("day").width() - 8, 10});
    QCalendarWidget& calendar = *Named<QDateEdit>("day").calendarWidget();
    ASSERT_TRUE(calendar.isVisible());
    EXPECT_EQ(ValueOf("day"), "");
    Screenshot(calendar, "calendar");
    EXPECT_EQ(ColorAt(calendar, calendar.rect().bottomLeft() + QPoint(4, -4)), QColor(255, 255, 204));
    EXPECT_EQ(ColorAt(calendar, {calendar.width() / 5, 2}), QColor(128, 0, 0));
    QTest::keyClick(calendar.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ValueOf("day"), today);
}

TEST_F(StandardElements, ASelectorWritesIntoItsEdit) {
    Load(R"(<TextBox Name="edit" OnChange="m"/>
            <Selector Name="pick" Control="edit" Title="Choose" Enum="a;b" Broker=";" WindowWidth="300"
                      WindowHeight="tall"/>)");
    Set("edit", "b");
    const TNextDialog user([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Choose");
        EXPECT_EQ(dialog.size(), QSize(300, 400));
        QTest::keyClick(&Control<TVirtualList>(dialog, "List").Tree(), Qt::Key_Space);
        dialog.close();
    });
    Click(Named("pick"));
    EXPECT_EQ(ValueOf("edit"), "b; a");
    EXPECT_EQ(Events.size(), 2U);
}

TEST_F(StandardElements, ASelectorOutlastsItsFormWhileItsDialogIsOpen) {
    Load(R"(<TextBox Name="edit" OnChange="m" Default="a;b"/><Selector Name="pick" Control="edit" Broker=";"/>)");
    const QPointer<QWidget> selector = &Named("pick");
    Macro = [this](TNameValueList&) { delete Viewer.data(); };
    const TNextDialog user([&](QWidget& dialog) {
        Click(Control(dialog, "cmdClear"));
        EXPECT_TRUE(Viewer.isNull());
        EXPECT_FALSE(selector.isNull());
        dialog.close();
    });
    Click(*selector);
    LetControlsBeFreed();
    EXPECT_TRUE(selector.isNull());
}

TEST_F(StandardElements, AnOleObjectIsAPictureOrAPlaceholder) {
    Load(R"(<OLE Name="picture" Application="Paint.Picture" Default=")" + PictureText(Qt::green) + R"("/>
            <OLE Name="other" Application="Sheet.Document" Default="mime64:/AAAA"/><OLE Name="empty"/>
            <OLE Default="zm:/mime64:/AAAA"/>)");
    EXPECT_EQ(ColorAt(Named("picture"), {110, 110}), QColor(Qt::green));
    EXPECT_EQ(Named<TOleContainer>("picture").Label(), "");
    EXPECT_EQ(Named<TOleContainer>("other").Label(), "OLE\nSheet.Document");
    EXPECT_EQ(Named<TOleContainer>("empty").Label(), "");
    EXPECT_EQ(Prompts.Messages.size(), 1U);
}

TEST_F(StandardElements, ColoursAreAppliedAndPassedOn) {
    Load(R"(<Appearance BackColor="255"/><Panel Name="panel" BackColor="65280" Left="100"/>
            <Label Name="inner" Container="panel" BackColor="blue"/>
            <Shape Name="shape" BackColor="16711680" ForeColor="65535" Top="50" Width="200"/>
            <Label Name="clear" Transparent="1" BackColor="0" Left="10" Top="60"/><Label Left="100" Top="60"/>
            <EverButton Name="button" Top="150"/>)");
    EXPECT_EQ(ColorAt(*Viewer, {105, 5}), QColor(Qt::green));
    EXPECT_EQ(ColorAt(*Viewer, {0, 70}), QColor(Qt::yellow));
    EXPECT_EQ(ColorAt(*Viewer, {15, 65}), QColor(Qt::blue));
    EXPECT_EQ(ColorAt(*Viewer, {105, 65}), QColor(Qt::red));
    EXPECT_EQ(ColorAt(*Viewer, {0, 150}), QColor(Qt::red));
}

TEST_F(StandardElements, FixedColoursStayReadableUnderADarkTheme) {
    UseDarkTheme();
    const std::string controls = R"(<Label Name="1" Caption="MM"/><CheckBox Name="2" Caption="MM" Top="30"/>
        <TextBox Name="3" Default="MM" Top="60"/><TextBox Name="4" Default="MM" Top="90" BackColor="-2147483643"/>
        <CommandButton Name="5" Caption="MM" Top="120"/><EverButton Name="6" Caption="MM" Top="150"/>)";
    for (const std::string colors :
         {R"(BackColor="16777215")", R"(ForeColor="0")", R"(BackColor="-2147483633" ForeColor="0")",
          R"(BackColor="8388608" ForeColor="16777215")"}) {
        Load("<Appearance " + colors + "/>" + controls);
        for (const char* name : {"1", "2", "3", "4", "5", "6"}) {
            EXPECT_GT(ContrastOf(Named(name)), 120) << colors << " " << name;
        }
    }
    Load("<Label/>");
    EXPECT_EQ(ColorAt(*Viewer, {5, 5}), QColor(0x30, 0x30, 0x30));
}

TEST_F(StandardElements, NoneIsTooLargeToBePainted) {
    for (const std::string type : {"CommandButton", "EverButton", "ComboBox", "Date", "Selector"}) {
        Load("<" + type + R"( Name="it" Width="2147483647" Height="32767"/>)");
        ASSERT_EQ(Named("it").size(), QSize(4096, 1024)) << type;
    }
}

TEST_F(StandardElements, AFormWithAllOfThemShowsItsTextsPlainAndWhole) {
    const std::string elements = R"(
        <Label Name="title" Caption="&#x3C;b&#x3E;Ficha&#x3C;/b&#x3E; de inscrição" Left="12" Top="10" Width="400"
               Height="28" FontSize="14" FontBold="1"/>
        <Label Caption="Nome" Left="12" Top="52"/><TextBox Default="Ana Conceição" Left="90" Top="50" Width="200"/>
        <Selector Left="294" Top="50"/>
        <Label Caption="Senha" Left="12" Top="82"/><TextBox Default="secret" Password="*" Left="90" Top="80"/>
        <Label Caption="Data" Left="12" Top="112"/><Date Left="90" Top="110"/>
        <Label Caption="Cidade" Left="12" Top="142"/><ComboBox Name="city" List="Recife,Natal" Left="90" Top="140"/>
        <MemoBox Name="notes" Left="12" Top="175" Width="305"/>
        <CheckBox Caption="Concordo" Default="1" Left="12" Top="275"/>
        <Panel Name="group" OptionGroup="1" Border="1" Left="340" Top="50" Width="130" Height="60"/>
        <OptionButton Caption="Sim" Left="348" Top="58"/><OptionButton Caption="Não" Left="348" Top="82"/>
        <Browser Caption="Painel" Border="1" Left="490" Top="50" Width="130" Height="60"/>
        <OLE Application="Text.Document" Left="340" Top="125" Width="130"/>
        <OLE Left="490" Top="125" Width="130" Default=")" +
                                 PictureText(QColor(0x4F77A5)) + R"("/>
        <CommandButton Caption="&#x26;Enviar" Left="12" Top="310"/><EverButton Caption="Limpar" Left="100" Top="310"/>)";
    const std::string colored = R"(<Appearance BackColor="15138815" ForeColor="8388608"/>
        <Shape Left="340" Top="265" Width="280" Height="70" BackColor="16770508" ForeColor="10840399"/>
        <Label Caption="Ajuda" Transparent="1" FontUnderlined="1" OnClick="m" Left="350" Top="275"/>
        <EverButton Caption="Assinar" BackColor="5737262" Left="190" Top="310" Width="100"/>)";
    for (const std::string theme : {"light", "dark"}) {
        for (const auto& [name, extras] : {std::pair{"plain", std::string()}, {"colored", colored}}) {
            Load(extras + elements);
            Set("city", "Recife");
            Set("notes", "Primeira linha\r\nSegunda");
            Set("group", "Não");
            Screenshot(Window, "elements-" + theme + "-" + name);
            EXPECT_THAT(ClippedTexts(Window), IsEmpty());
            EXPECT_EQ(Named<QLabel>("title").textFormat(), Qt::PlainText);
        }
        UseDarkTheme();
    }
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

}  // namespace
