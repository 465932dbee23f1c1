#include <QLineEdit>

#include "superform/TFormElement.h"
#include "tests/superform/TViewerTest.h"

namespace {

using testing::ElementsAre;

class TRefusingElement : public TElementOf<QLineEdit> {
public:
    explicit TRefusingElement(TFormViewer& viewer) : TElementOf(viewer) {
        connect(&Control(), &QLineEdit::textChanged, this, [this] { Changed(); });
    }
    std::string GetValue() override { return Control().text().toStdString(); }
    void SetValue(const std::string& /*value*/) override { throw std::runtime_error("damaged"); }
};

class ViewerValues : public TViewerTest {
protected:
    ViewerValues() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
};

TEST_F(ViewerValues, EachTypeTakesAndGivesItsOwn) {
    struct TCase {
        std::string Element;
        std::string Given;
        std::string Read;
    };
    for (const auto& [element, given, read] :
         std::initializer_list<TCase>{{"Label", "caf\xE9 <b>", "caf\xE9 <b>"},
                                      {"Panel", "text", "text"},
                                      {"TextBox Size=\"2\"", "caf\xE9\r\nlong", "caf\xE9\r\nlong"},
                                      {"MemoBox Size=\"2\"", "caf\xE9\nb\r\n\xA0", "caf\xE9\nb\r\n\xA0"},
                                      {"ComboBox List=\"a,b\"", "caf\xE9", "caf\xE9"},
                                      {"CheckBox", "1", "1"},
                                      {"CheckBox Default=\"1\"", "True", "0"},
                                      {"OptionButton", "Checked", "Checked"},
                                      {"OptionButton", "1", ""},
                                      {"Date", "2024-02-29 13:00:00.000", "2024-02-29"},
                                      {"Date", "45351,5", "2024-02-29"},
                                      {"Date", "", ""},
                                      {"Date", "1e300", ""},
                                      {"TextBox Type=\"2\"", "soon", ""},
                                      {"Shape", "x", ""},
                                      {"EverButton Caption=\"c\"", "x", ""},
                                      {"Voice", "not\x01understood", "not\x01understood"}}) {
        Load("<" + element + " Name=\"it\"/>");
        Set("it", given);
        EXPECT_EQ(ValueOf("it"), read) << element;
    }
}

TEST_F(ViewerValues, DatesAreShownAsTheLocaleWritesThem) {
    Load(R"(<TextBox Name="edit" Type="2"/><Date Name="picker"/>)");
    Set("edit", "45351");
    Set("picker", "2024-02-29");
    EXPECT_EQ(Named("edit").property("text"), "29/02/2024");
    EXPECT_EQ(Query("picker"), "29/02/2024");

    TypeInto(Named("edit"), "1/3/2024");
    EXPECT_THAT(ValueOf("edit"), testing::StartsWith("2024-03-01 00:00:00.000"));
}

TEST_F(ViewerValues, ARecordIsLoadedAndCollected) {
    Load(R"(<TextBox Name="a" Var="Address\Street" FieldName="unused"/><TextBox Name="b" FieldName="B" Default="x"/>
            <TextBox Name="unbound"/><CheckBox FieldName="{odd}"/><RTF FieldName="Letter"/>)");
    TXmlDoc record;
    record.LoadFromString(R"(<Record Form="f"><Address><Street>Rua</Street></Address><Old>1</Old></Record>)");
    record.Item("Letter").SetText("{\\rtf1}");
    Viewer->LoadData(record);
    EXPECT_THAT(Viewer->RecordText(), testing::HasSubstr("<Old>1</Old>")) << "kept for the record that is saved";
    EXPECT_EQ(ValueOf("a") + "|" + ValueOf("b"), "Rua|");
    EXPECT_TRUE(record.HasChild("B"));

    TypeInto(Named("b"), "<ç>");
    TXmlDoc saved("Other");
    Viewer->SaveData(saved);
    EXPECT_EQ(saved.Name() + saved.PeekAttributeText("Form"), "Recordf");
    EXPECT_EQ(saved.ChildCount(), 4);
    EXPECT_EQ(saved.Peek("Address\\Street").Text(), "Rua");
    EXPECT_EQ(saved.Peek("Letter").Text(), "{\\rtf1}");
    EXPECT_EQ(saved.Peek("B").Text(), "<ç>");
    EXPECT_EQ(saved.Peek("B").PeekAttributeText("_enctype"), "length");
    EXPECT_EQ(saved.ChildNamed("{odd}").Text(), "0");
}

TEST_F(ViewerValues, EveryBindingReadsBackFromTheSavedText) {
    const std::string paths[] = {"A", "A\\B", "C\\D", "C", "\\", "Last"};
    std::string elements;
    for (const std::string& path : paths) {
        elements += "<TextBox Name=\"" + path + "\" Var=\"" + path + "\"/>";
    }
    Load(elements);
    for (const std::string& path : paths) {
        Set(path, "<of " + path + ">");
    }
    TXmlDoc record("Record");
    Viewer->SaveData(record);
    record.LoadFromString(record.SaveToString());

    Load(elements);
    Viewer->LoadData(record);
    for (const std::string& path : paths) {
        EXPECT_EQ(ValueOf(path), "<of " + path + ">");
    }
}

TEST_F(ViewerValues, AValueThatItsControlRefusesIsKeptUntilTheUserReplacesIt) {
    Engine.ElementTypes().Register<TRefusingElement>("Refusing");
    Load(R"(<Refusing Name="a" FieldName="A"/><TextBox Name="b" FieldName="B"/>)");
    TXmlDoc record;
    record.LoadFromString("<Record><A>old</A><B>shown</B></Record>");
    Viewer->LoadData(record);
    EXPECT_THAT(Prompts.Messages, ElementsAre("damaged"));
    EXPECT_EQ(ValueOf("b"), "shown");

    Viewer->SaveData(record);
    EXPECT_EQ(record.Peek("A").Text(), "old");
    TypeInto(Named("a"), "new");
    Viewer->SaveData(record);
    EXPECT_EQ(record.Peek("A").Text(), "new");
}

TEST_F(ViewerValues, AnOptionGroupHoldsTheCaptionOfItsCheckedButton) {
    Load(R"(<Panel Name="group" OptionGroup="1" Left="0" Top="0" Width="200" Height="60"/>
            <OptionButton Name="yes" Caption="Yes" Left="5" Top="5" OnSelect="y"/>
            <OptionButton Name="no" Caption="N&#xE3;o" Left="5" Top="30" OnSelect="n"/>
            <OptionButton Name="apart" Left="5" Top="100"/>)");
    ClickAt({10, 12});
    ClickAt({10, 107});
    EXPECT_EQ(ValueOf("group") + ValueOf("apart"), "YesChecked");

    Set("group", "N\xE3o");
    EXPECT_EQ(ValueOf("group") + ValueOf("yes") + ValueOf("no"), "N\xE3oChecked");
    Set("group", "Perhaps");
    EXPECT_EQ(ValueOf("group") + ValueOf("yes") + ValueOf("no"), "");
    EXPECT_THAT(Events, ElementsAre("OnSelect:y", "OnSelect:n"));
}

TEST_F(ViewerValues, ReadOnlyLocksAllButWhatIsAlwaysEnabled) {
    Load(R"(<TextBox Name="edit"/><MemoBox Name="memo"/><TextBox Name="locked" Locked="1"/>
            <CommandButton Name="always" AlwaysEnabled="1"/><CheckBox Name="lockedCheck" Locked="1"/>
            <CommandButton Name="1"/><EverButton Name="2"/><Date Name="3"/><CheckBox Name="4"/><ComboBox Name="5"/>
            <OptionButton Name="6"/><Selector Name="7"/>)");
    for (const bool readOnly : {true, false}) {
        Viewer->SetReadOnly(readOnly);
        for (const char* edit : {"edit", "memo", "locked"}) {
            TypeInto(Named(edit), "x");
        }
        EXPECT_EQ(ValueOf("edit") + ValueOf("memo") + ValueOf("locked"), readOnly ? "" : "xx");
        EXPECT_TRUE(Named("always").isEnabled());
        EXPECT_FALSE(Named("lockedCheck").isEnabled());
        for (const char* name : {"1", "2", "3", "4", "5", "6", "7"}) {
            EXPECT_NE(Named(name).isEnabled(), readOnly) << name;
        }
    }
}

TEST_F(ViewerValues, AQueryAsksFieldsThenNamesThenCalculatedFields) {
    Load(R"(<Label Name="x" Caption="by name"/><Label Name="y" FieldName="x" Caption="by field"/><Date Name="day"/>)",
         R"(<y Type="Literal" Value="hidden"/><Lit Type="Literal" Value="2024-02-29 13:05:00.000"/><Odd Type="?"/>
            <When Type="FieldValue" FieldName="Lit" FieldType="Date"/><Lost Type="FieldValue" FieldName="none"/>
            <Day Type="FieldValue" FieldName="day" FieldType="Date"/>
            <Sum Type="Expression" Expression="1+2"/><Run Type="Script" ScriptName="my script"/>)");
    Viewer->FormCaption = "Title";
    Set("day", "2024-02-29");
    Macro = [this](TNameValueList& params) {
        params.SetValue("Result", params.Value("Macro") + " " + params.Value("Expression"));
        Viewer->SetReturnValue(TNameValueList::FromCommaText(params.Value("ExecuteMacro")).Value("ScriptName"));
    };
    for (const auto& [name, value] : {std::pair{"x", "by field"},
                                      {"y", "by field"},
                                      {"When", "29/02/2024 13:05:00"},
                                      {"Day", "29/02/2024 00:00:00"},
                                      {"Lost", ""},
                                      {"Odd", ""},
                                      {"Sum", "ExpressionEvaluator 1+2"},
                                      {"Run", "my script"},
                                      {"fCaption", "Title"},
                                      {"none", "(unknown)"}}) {
        EXPECT_EQ(Query(name), value) << name;
    }
    EXPECT_EQ(Query("x", TValueType::RichText), "by field");
    EXPECT_EQ(Query("fCaption", TValueType::RichText), "(unknown)");
    EXPECT_EQ(Query("x", TValueType::Picture), "(unknown)");

    Viewer->BeginLoad();
    EXPECT_EQ(Query("Run") + Query("Sum"), "ExpressionEvaluator 1+2");
}

TEST_F(ViewerValues, CalculatedFieldsThatNeverEndReadAsEmpty) {
    Load("", R"(<A Type="FieldValue" FieldName="B"/><B Type="FieldValue" FieldName="A"/>
                <Twice Type="Expression" Expression="Twice+Twice"/>)");
    Macro = [this](TNameValueList& params) { params.SetValue("Result", Query("Twice") + Query("Twice")); };
    EXPECT_EQ(Query("A"), "");
    EXPECT_EQ(Query("Twice"), "");
}

}  // namespace
