#include <QLineEdit>

#include "core/UnitUtils/Strings.h"
#include "platform/desktop/chart/TChart.h"
#include "platform/system/Files.h"
#include "superform/UnitDataFormGrid/TDataFormGrid.h"
#include "superform/UnitDataFormGrid/TRecordList.h"
#include "superform/UnitDocker/TDockableForm.h"
#include "superform/UnitSuForm/TSuperFormPrompt.h"
#include "tests/superform/TEmbeddingTest.h"
#include "tests/support/RealPointer.h"
#include "tests/support/TNextDialog.h"

using namespace std::chrono_literals;
using namespace testing;

namespace {

const std::string NoteEvents = R"(OnSave="note" OnDelete="note" OnUpdateList="note")";

const std::string Browsers = R"(<Browsers><Browser ChartSeries="0,0">
    <Column Caption="Who" FieldName="Who" AutoSize="1"/>
    <Column Caption="Born" FieldName="Born" FieldType="Date" Alignment="Right" Width="?"/></Browser></Browsers>)";

std::string RecordOf(const std::string& name, const std::string& form = "main") {
    return "<Data><Record Form=\"" + form + "\"><Who>" + name + "</Who><Born>2024-03-05</Born></Record></Data>";
}

class Grid : public TEmbeddingTest {
protected:
    Grid() {
        Form->OnMacro = [this](TSuperForm&, TFormViewer*, TNameValueList* params, TNameValueList*) {
            Events.push_back(params->Value("EventID"));
        };
    }

    void LoadGrid(const std::string& attributes, const std::string& scripts = {},
                  const std::string& editorScripts = {}) {
        Load(R"(<DataFormGrid Name="grid" FieldName="People" Width="500" Height="300")" +
                 Embedding(Editor(70, editorScripts)) + attributes +
                 R"(/><Chart Name="chart" Top="300" Width="200" Height="120"/><Label Name="outer" Caption="Outside"/>)",
             scripts);
    }

    static std::string Editor(int height, const std::string& scripts = {}, const std::string& browsers = Browsers) {
        const TDocumentParts parts{R"(<Appearance Width="300" Height=")" + std::to_string(height) + R"("/>
            <TextBox Name="who" FieldName="Who" Left="5" Top="5"/>
            <CommandButton Name="next" Top="35" OnClick="Action=NewRecord"/>)",
                                   scripts};
        return ReplaceFirst(parts.Text(), "</Form>", browsers + "</Form>");
    }

    void Fill(const std::string& records = RecordOf("Ana") + RecordOf("Bia") + RecordOf("Caio")) {
        Viewer().SetControlValue(People(), "<V><Collection>" + records + "</Collection></V>");
        Events.clear();
    }

    TDataFormGrid& People() const { return Named<TDataFormGrid>("grid"); }
    TRecordList& List() const { return dynamic_cast<TRecordList&>(Control(People(), "lstRecords")); }
    QLineEdit& Who() const { return NamedIn<QLineEdit>(People(), "who"); }
    void Select(int row) const { List().setCurrentIndex(List().model()->index(row, 0)); }

    void Open(int row) const {
        Select(row);
        QTest::keyClick(&List(), Qt::Key_Return);
    }

    /// The first cells, with a star on the selected one.
    std::string Shown() const {
        std::string shown;
        for (const TRow& row : List().Rows()) {
            AppendWithSeparator(shown, (row.Record == List().SelectedRecord() ? "*" : "") + row.Cells[0], " ");
        }
        return shown;
    }

    std::vector<std::string> Events;  ///< those that no macro has taken
};

TEST_F(Grid, SavesANewRecordAsASelectedRow) {
    LoadGrid(NoteEvents);
    Click(Control(People(), "cmdSave"));
    EXPECT_EQ(Shown(), "");
    Events.clear();

    TypeInto(Who(), "Ana");
    EXPECT_TRUE(Form->Modified());
    Click(Control(People(), "cmdSave"));
    EXPECT_EQ(Shown(), "*Ana");
    EXPECT_THAT(Events, ElementsAre("OnSave", "OnUpdateList"));

    Click(Control(People(), "cmdNew"));
    TypeInto(Who(), "Bia");
    Click(NamedIn(People(), "next"));
    TypeInto(Who(), "Caio");
    Form->LoadFromText(Form->SaveToText());
    EXPECT_EQ(Shown(), "Ana Bia Caio");
    EXPECT_EQ(Who().text(), "");
    EXPECT_EQ(FormIn(People())->size(), QSize(500, 70));
    EXPECT_EQ(Control(People(), "cmdNew").toolTip(), "Novo registro");
}

TEST_F(Grid, ItsEditorTakesTheSizeOfAGuideFormOnlyWhenTheValueIsSet) {
    const std::string unguided = ReplaceFirst(Editor(90), R"(<Classes Guide="main"/>)", "<Classes/>");
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        LoadGrid("");
        Viewer().SetReadOnly(readOnly);
        Viewer().SetControlProperty("grid", "Definition", EncodeString(unguided, TEncoding::Mime64));
        Fill();
        Open(0);
        EXPECT_EQ(Control(People(), "pnlEditor").height(), 70);

        Viewer().SetControlProperty("grid", "Definition", EncodeString(Editor(90), TEncoding::Mime64));
        Open(0);
        EXPECT_EQ(Control(People(), "pnlEditor").height(), 70);
        Fill();
        EXPECT_EQ(Control(People(), "pnlEditor").height(), 90);
    }
}

TEST_F(Grid, EditsOneRecordAtATimeAndKeepsThoseOfOtherForms) {
    LoadGrid("");
    Fill(RecordOf("Ana") + RecordOf("Stranger", "G") + RecordOf("Bia"));
    Open(1);
    TypeInto(Who(), "Beatriz");
    Select(0);
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(Shown(), "*Ana Beatriz");
    EXPECT_EQ(Who().text(), "Ana");
    EXPECT_THAT(People().GetValue(), ContainsRegex("Ana.*Stranger.*Beatriz"));
    QTest::keyClick(&List(), Qt::Key_Insert);
    EXPECT_EQ(Who().text(), "");

    const QImage rows = Screenshot(*List().viewport());
    EXPECT_EQ(rows.pixelColor(200, 5), QColor(250, 250, 255));
    EXPECT_EQ(rows.pixelColor(200, List().visualRect(List().model()->index(1, 0)).center().y()), Qt::white);
}

TEST_F(Grid, OpensAnotherRecordWhenTheCurrentOneIsDeleted) {
    LoadGrid(NoteEvents);
    Fill();
    Open(1);
    Select(2);
    Events.clear();
    QTest::keyClick(&List(), Qt::Key_Delete);
    EXPECT_EQ(Shown(), "Ana *Bia");
    EXPECT_THAT(Events, ElementsAre("OnDelete", "OnUpdateList"));
    EXPECT_TRUE(Form->Modified());

    TypeInto(Who(), "edited");
    Click(Control(People(), "cmdDelete"));
    EXPECT_EQ(Shown(), "*Ana");
    EXPECT_EQ(Who().text(), "Ana");
    QTest::keyClick(&List(), Qt::Key_Comma, Qt::KeypadModifier);
    EXPECT_EQ(Who().text(), "");
    EXPECT_THAT(People().GetValue(), Not(HasSubstr("Record")));
}

TEST_F(Grid, ObeysMacrosAndScriptsUnlessItIsReadOnly) {
    const std::string scripts = R"(<New><GridNewRecord Grid="grid"/></New><Save><GridSaveRecord Grid="grid"/></Save>
        <Delete><gridnewrecord Grid="grid"/><GridNewRecord Grid="chart"/><GridDeleteRecord Grid="grid"/></Delete>)";
    for (const std::string macro : {"Macro=DataGrid%sRecord,Grid=grid", "Macro=Script,ScriptName=%s"}) {
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(macro);
            LoadGrid("", scripts);
            Fill();
            Viewer().SetReadOnly(readOnly);
            Open(0);
            EXPECT_EQ(Who().isReadOnly(), readOnly);
            EXPECT_EQ(Control(People(), "pnlToolbar").isVisible(), !readOnly);
            Viewer().ExecuteMacro(FormatText(macro, {"Delete"}));
            Viewer().ExecuteMacro(FormatText(macro, {"New"}));
            Who().setText("Duda");
            Viewer().ExecuteMacro(FormatText(macro, {"Save"}));
            EXPECT_EQ(Shown(), readOnly ? "*Ana Bia Caio" : "Bia Caio *Duda");
        }
    }
}

TEST_F(Grid, AnswersAReportWithWhatItShowsAlsoWhileHidden) {
    QLocale::setDefault(QLocale("pt_BR"));
    LoadGrid(R"(Visible="0")");
    Fill(RecordOf("Ana"));
    TXmlDoc grid;
    grid.LoadFromString(AnswerAs<std::string>(Viewer().QueryValue({"People", TValueType::Grid})).value_or(""));
    TXmlDoc expected;
    expected.LoadFromString(R"(<Grid Width="500" Height="200"><Columns>
        <Column Caption="Who" Width="298" Alignment="alLeftMiddle"/>
        <Column Caption="Born" Width="200" Alignment="alRightMiddle"/></Columns>
        <Rows><Row C1="Ana" C2="05/03/2024"/></Rows></Grid>)");
    EXPECT_EQ(grid.SaveToString(), expected.SaveToString());

    const std::optional<QImage> picture = AnswerAs<QImage>(Viewer().QueryValue({"chart", TValueType::Picture}));
    EXPECT_EQ(picture.value_or(QImage()).size(), QSize(200, 120));
    EXPECT_FALSE(Viewer().QueryValue({"chart", TValueType::Grid}) ||
                 Viewer().QueryValue({"grid", TValueType::Picture}));
}

TEST_F(Grid, TalksWithTheScriptsAroundAndInsideIt) {
    LoadGrid("", R"(<Go><CallScript In="grid" ScriptName="Ask"/><GridPopulateChart Grid="grid" Chart="chart"/></Go>)",
             R"(<Ask><Set Component="who" Resource="outer"/></Ask>)");
    Fill(RecordOf("1,5") + RecordOf("Stranger", "G"));
    Viewer().RunScript("Go");
    EXPECT_EQ(Who().text(), "Outside");
    EXPECT_THAT(Named<TChart>("chart").Content().Series, ElementsAre(Field(&TLineSeries::Values, ElementsAre(1.5))));

    TXmlDoc params;
    params.LoadFromString(R"(<P><Field Name="Born"/><Other Name="Who"/><Field Name="{x}"/></P>)");
    TXmlDoc result;
    Viewer().CallDataGrid(People(), "GridRows", params, result);
    EXPECT_EQ(result.SaveChildrenToString(), "<Row Born=\"2024-03-05\"/>\r\n");
}

TEST_F(Grid, ChartsFromAScriptAsFarAsItHasTheColumnsAndAForm) {
    const std::string browsers =
        ReplaceFirst(Browsers, R"(ChartSeries="0,0")", R"(ChartTitle="T" ChartSeries="0,0,7")");
    const std::string script =
        R"(<S><GridPopulateChart Grid="grid" Chart="chart"/><Set Component="after" Value="on"/></S>)";
    struct TCase {
        std::string Definition;
        std::string Title;
        Matcher<std::vector<TLineSeries>> Series;
    };
    for (const auto& [definition, title, series] : {
             TCase{Embedding(Editor(70, {}, browsers)), "T",
                   ElementsAre(Field(&TLineSeries::Values, ElementsAre(4)), Field(&TLineSeries::Values, IsEmpty()))},
             TCase{"", "", IsEmpty()},
         }) {
        Load(R"(<DataFormGrid Name="grid" FieldName="People" Width="500" Height="300")" + definition +
                 R"(/><Chart Name="chart" Top="300" Width="200" Height="120"/><TextBox Name="after" Left="300"/>)",
             script);
        Fill(RecordOf("4") + RecordOf("5"));
        Viewer().RunScript("S");
        EXPECT_EQ(Named<TChart>("chart").Content().Title, title);
        EXPECT_THAT(Named<TChart>("chart").Content().Series, series);
        EXPECT_EQ(ValueOf("after"), "on");
    }
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(Grid, AChartIsDrawnInDepthWhenItsElementSaysSo) {
    Load(R"(<Chart Name="plain" Width="200" Height="120"/><Chart Name="off" View3D="0" Width="200" Height="120"/>
            <Chart Name="deep" View3D="1" Width="200" Height="120"/>)");
    const auto picture = [this](const std::string& name) {
        return AnswerAs<QImage>(Viewer().QueryValue({name, TValueType::Picture})).value_or(QImage());
    };
    EXPECT_TRUE(Named<TChart>("deep").Content().View3D);
    EXPECT_FALSE(Named<TChart>("off").Content().View3D || Named<TChart>("plain").Content().View3D);
    EXPECT_EQ(picture("plain"), picture("off"));
    EXPECT_NE(picture("plain"), picture("deep"));
    Viewer().SetControlProperty("plain", "View3D", "1");
    EXPECT_EQ(picture("plain"), picture("deep"));
}

TEST_F(Grid, KeepsItsEditorInAToolWindowThatSavesWhenItCloses) {
    LoadGrid("");
    Viewer().SetControlProperty("grid", "Show Docker", "1");
    auto& window = dynamic_cast<TDockableForm&>(Control(People(), "SuperForm"));
    EXPECT_FALSE(window.isVisible());
    Fill();
    EXPECT_EQ(window.Caption(), "Documento");
    EXPECT_EQ(window.Client().size(), QSize(300, 70));

    DragPointer(PointOf(window.CaptionBar()), PointOf(List(), 0.99));
    EXPECT_FALSE(window.isWindow());
    TypeInto(Who(), "Duda");
    window.close();
    EXPECT_EQ(Shown(), "Ana Bia Caio *Duda");
    EXPECT_EQ(List().width(), 500);
    Open(0);
    EXPECT_TRUE(Who().isVisible());

    Viewer().SetControlProperty("grid", "Show Docker", "0");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Who().isVisible());
    EXPECT_EQ(List().geometry(), QRect(0, 30, 500, 200));
}

TEST_F(Grid, ItsToolWindowComesWithAModalDialogAndIsNotBlockedByIt) {
    LoadGrid(R"(Show&#x20;Docker="1")");
    const std::string text = Form->SaveToText();
    Form->Clear();
    const TNextDialog user([](QWidget& dialog) {
        auto& window = dynamic_cast<TDockableForm&>(*Control(dialog, "pnlEditor").window());
        DragPointer(PointOf(window.CaptionBar()), PointOf(Control(dialog, "lstRecords"), 0.01));
        EXPECT_FALSE(window.isWindow());
        TypeInto(NamedIn(window, "who"), "Duda");
        dialog.close();
    });
    EXPECT_THAT(ShowSuperFormPrompt(text).Text, HasSubstr("Duda"));
}

TEST_F(Grid, WithoutAFormShowsNothingAndKeepsItsRecords) {
    for (const std::string& definition : {std::string(), Embedding("<SuperForm><Forms/></SuperForm>")}) {
        Load(R"(<DataFormGrid Name="grid" FieldName="People" Width="500" Height="300")" + definition + "/>");
        Fill();
        for (const char* button : {"cmdNew", "cmdSave", "cmdDelete"}) {
            Click(Control(People(), button));
        }
        TXmlDoc result;
        People().Call("GridRows", {}, result);
        People().Call("CallScript", {}, result);
        EXPECT_EQ(Shown(), "");
        EXPECT_EQ(CountOccurrences("<Record", People().GetValue()), 3);
    }
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(Grid, SurvivesAnyCommandFromAnyOfItsEvents) {
    for (const std::string event : {"OnSave", "OnDelete", "OnUpdateList", "OnChange"}) {
        for (const std::string command :
             {R"(<GridSaveRecord Grid="grid"/><GridSaveRecord Grid="grid"/>)", R"(<GridNewRecord Grid="grid"/>)",
              R"(<GridDeleteRecord Grid="grid"/>)", R"(<Set Component="grid" Resource="People"/>)",
              R"(<Set Component="grid" Property="Definition" Value="&#x3c;A/>"/>)", R"(<Delete Component="grid"/>)"}) {
            SCOPED_TRACE(event + command);
            LoadGrid("", "<S>" + command + "</S>");
            const QPointer<TDataFormGrid> grid = &People();
            Fill();
            Open(0);
            Who().setText("edited");
            grid->OnChange = [&] { event == "OnChange" ? Viewer().RunScript("S") : void(); };
            grid->OnControlEvent = [&](std::string_view name) { name == event ? Viewer().RunScript("S") : void(); };
            Click(Control(*grid, "cmdDelete"));
            EXPECT_THAT(grid->GetValue(), Not(HasSubstr("Ana")));
            PulseFor(Clock, 200ms);
        }
    }
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(Grid, NeverSavesOrReplacesARecordThatIsStillLoading) {
    LoadGrid("", "", R"(<OnLoad><Store Var="all" Expression="People"/><Event ID="x" Params="Action=SaveRecord"/>
        <Event ID="x" Params="Action=NewRecord"/><Event ID="x" Params="Action=DeleteRecord"/></OnLoad>)");
    Fill();
    Open(0);
    TypeInto(Who(), "Alice");
    Open(1);
    EXPECT_EQ(Shown(), "Alice *Bia Caio");
    EXPECT_EQ(Who().text(), "Bia");
    EXPECT_EQ(CountOccurrences("2024-03-05", People().GetValue()), 2);
}

TEST_F(Grid, TheExampleChartsItsRecords) {
    Form->LoadFromText(ReadFile(SourceFile("docs/examples/grid-and-chart.xml")).value_or(""));
    const TChartContent& chart = Named<TChart>("chart").Content();
    EXPECT_THAT(chart.Labels, ElementsAre("January", "February", "March", "April", "May"));
    EXPECT_THAT(chart.Series, SizeIs(2));
    EXPECT_THAT(ClippedTexts(*Form), IsEmpty());

    TypeInto(NamedIn(People(), "month"), "June");
    TypeInto(NamedIn(People(), "signed"), "99");
    Click(Control(People(), "cmdSave"));
    EXPECT_EQ(chart.Series.at(0).Values.back(), 99);
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

}  // namespace
