#include <filesystem>
#include <regex>
#include <sstream>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QToolButton>

#include "components/TSuperFormComponents.h"
#include "components/UnitRichTextBox/TRichEditCustomized.h"
#include "components/UnitRichTextBox/TRichTextBox.h"
#include "components/rtf2html.h"
#include "platform/desktop/richedit/RtfReader.h"
#include "tests/superform/UnitSuForm/TSuperFormTest.h"
#include "tests/support/Commands.h"
#include "tests/support/RealPointer.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/Waiting.h"

using namespace testing;

namespace {

const std::string Formatted =
    R"({\rtf1{\fonttbl{\f0 DejaVu Sans;}}{\b bold} and {\i italic}\par{\*\pn\pnlvlblt}item\par})";

class RichTextBox : public TSuperFormTest {
protected:
    /// A form in the language with a rich-text box "Notes" and a text box, and a record whose notes are `value`.
    void LoadNotes(const std::optional<std::string>& value, const std::string& attributes = {}, int language = 2) {
        Load({.Elements = "<Appearance Language=\"" + std::to_string(language) + "\"/>" +
                          R"(<RTF Name="Notes" FieldName="Notes" Left="10" Top="10" Width="600" Height="300" )" +
                          attributes + R"(/><TextBox Name="Other" Left="10" Top="320" Width="100" Height="21"/>)",
              .Fields = value ? "<Notes>" + Escaped(*value) + "</Notes>" : ""});
        Box = &Named<TRichTextBox>("Notes");
    }

    TRichEditCustomized& Editor() const { return Box->Editor(); }
    QWidget& ToolBar() const { return Control(*Box, "pnlToolBar"); }
    QToolButton& Button(const char* name) const { return Control<QToolButton>(*Box, name); }

    /// The box's value, decoded.
    std::string Rtf() const { return DecodeString(ValueOf("Notes"), TEncoding::Detect); }

    void Select(int from, int to) const {
        QTextCursor cursor(Editor().document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        Editor().setTextCursor(cursor);
    }

    void FocusEditor() const {
        Click(*Editor().viewport());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Editor().hasFocus(); }));
    }

    /// The HTML without its font elements, which name the fonts and sizes of the machine.
    static std::string WithoutFonts(const std::string& html) {
        return std::regex_replace(html, std::regex("</?font[^>]*>"), "");
    }

    TSuperFormComponents Components{Engine};
    TRichTextBox* Box = nullptr;
};

TEST_F(RichTextBox, ShowsTheRecordsRtfAndGivesItBackEncoded) {
    LoadNotes(EncodeString(Formatted, TEncoding::Mime64));
    EXPECT_EQ(Box->GetPlainText(), "bold and italic\nitem");
    const QTextBlock first = Editor().document()->begin();
    EXPECT_EQ(first.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(first.next().textList(), nullptr);
    EXPECT_FALSE(Box->Modified());
    EXPECT_EQ(Changes, 0) << "showing a record changes nothing";

    EXPECT_THAT(ValueOf("Notes"), StartsWith("hexbin2:/{\\rtf1"));
    QTextDocument again;
    ASSERT_TRUE(ReadRtf(Rtf(), again));
    EXPECT_EQ(again.toPlainText(), "bold and italic\nitem");
}

TEST_F(RichTextBox, TakesOtherValuesAsPlainTextAndAlwaysAnswersRtf) {
    for (const auto& [value, text] : std::initializer_list<std::pair<std::string, std::string>>{
             {"abc", "abc"},
             {Formatted, "bold and italic\nitem"},
             {EncodeString("{\\rtf1 zipped}", TEncoding::Zm), "zipped"},
             {"", ""}}) {
        SCOPED_TRACE(value);
        LoadNotes(value);
        EXPECT_EQ(Box->GetPlainText(), text);
        EXPECT_THAT(Rtf(), StartsWith("{\\rtf1")) << "also for an empty box";
    }
    Load({.Elements = R"(<RTF Name="Greeting" Default="{\rtf1 first} words"/>)"});
    EXPECT_EQ(Named<TRichTextBox>("Greeting").GetPlainText(), "{\\rtf1 first} words") << "a default is plain text";
}

TEST_F(RichTextBox, ShowsWhatItCanReadOfDamagedValues) {
    struct Case {
        const char* Name;
        std::string Value;
        const char* Shown;
    };
    for (const auto& [name, value, shown] : std::initializer_list<Case>{
             {"unclosed groups and a broken escape", R"({\rtf1 good {\b bold\'zz more)", "good boldzz more"},
             {"what follows the outer group", R"({\rtf1 one}} two})", "one"},
             {"an encoding that does not decode", "zm:/{\\rtf1 no stream}", "zm:/{\\rtf1 no stream}"},
             {"encoded damaged RTF", EncodeString(R"({\rtf1 x{\i y)", TEncoding::Mime64), "xy"}}) {
        SCOPED_TRACE(name);
        LoadNotes(value);
        EXPECT_EQ(Box->GetPlainText(), shown);
        EXPECT_EQ(Rtf(), Box->GetRtf()) << "the record gets what is shown, as RTF";
        QTextDocument again;
        ASSERT_TRUE(ReadRtf(Rtf(), again));
        EXPECT_EQ(again.toPlainText().toStdString(), shown);
    }
}

TEST_F(RichTextBox, KeepsAValueThatItCannotShow) {
    const std::string huge(MaxRtfSize + 1, 'a');
    LoadNotes("");
    Box->SetValue(huge);
    EXPECT_EQ(Box->GetPlainText(), "");
    EXPECT_EQ(Box->GetValue(), huge) << "the record keeps its value";
    Box->SetValue("small");
    EXPECT_THAT(Rtf(), HasSubstr("small"));
}

TEST_F(RichTextBox, TakesTheColourOfItsTextAreaFromADefinitionOfTheOldNotation) {
    TFormViewer viewer(&Window);
    viewer.LoadDefinition(R"(<RTF Name="n" Text BackColor="255" >)");
    const auto& box = dynamic_cast<TRichTextBox&>(*viewer.FindControlByName("n"));
    EXPECT_EQ(box.GetTextBackColor(), QColor(Qt::red));
    EXPECT_EQ(box.Editor().palette().color(QPalette::Base), QColor(Qt::red));
}

TEST_F(RichTextBox, EditsChangeTheFormAndReachTheRecord) {
    LoadNotes("");
    FocusEditor();
    QTest::keyClicks(&Editor(), "Ol");
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, "á");
    QApplication::sendEvent(&Editor(), &accented);
    EXPECT_TRUE(Box->Modified());
    EXPECT_GT(Changes, 0);
    EXPECT_THAT(Rtf(), HasSubstr("Ol\\'e1"));
}

TEST_F(RichTextBox, ShowsItsToolBarOnlyWhileItHasTheFocusAndMayBeEdited) {
    LoadNotes("text");
    EXPECT_FALSE(ToolBar().isVisible());
    EXPECT_EQ(Editor().geometry(), Box->rect()) << "the editor takes the whole box";
    FocusEditor();
    EXPECT_TRUE(ToolBar().isVisible());
    EXPECT_TRUE(WaitUntil([&] { return Editor().geometry().top() == ToolBar().geometry().bottom() + 1; }))
        << "and makes room for the tool bar";
    Click(Named("Other"));
    EXPECT_FALSE(ToolBar().isVisible());
    EXPECT_TRUE(WaitUntil([&] { return Editor().geometry() == Box->rect(); }));

    FocusEditor();
    QWidget other;
    other.setObjectName("OtherWindow");
    ShowAndWait(other);
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(ToolBar().isVisible()) << "no control of the box has the focus in another window";
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ToolBar().isVisible(); })) << "the focus comes back to the editor";
    other.close();

    Box->SetReadOnly(true);
    FocusEditor();
    EXPECT_FALSE(ToolBar().isVisible());

    LoadNotes("text", R"(Locked="1")");
    FocusEditor();
    EXPECT_FALSE(ToolBar().isVisible()) << "a locked box has no tool bar";
    Box->SetReadOnly(false);
    EXPECT_FALSE(ToolBar().isVisible());
    Select(0, 4);
    QTest::keyClick(&Editor(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_THAT(Rtf(), HasSubstr("\\b text")) << "but its shortcuts work";
}

TEST_F(RichTextBox, ShortcutsFollowTheLanguage) {
    struct Case {
        const char* Name;
        int Language;
        Qt::Key Key;
        const char* Effect;               ///< what the text's RTF gains, or empty for nothing
        Qt::KeyboardModifiers Held = {};  ///< beside Ctrl
    };
    for (const auto& [name, language, key, effect, held] :
         {Case{"bold, Portuguese", 1, Qt::Key_N, "\\b "}, Case{"underline, Portuguese", 1, Qt::Key_S, "\\ul "},
          Case{"bold, English", 2, Qt::Key_B, "\\b "}, Case{"bold, any language", 1, Qt::Key_B, "\\b "},
          Case{"italic, Spanish", 3, Qt::Key_I, "\\i "}, Case{"nothing, English", 2, Qt::Key_N, ""},
          Case{"underline, English", 2, Qt::Key_U, "\\ul "},
          Case{"bold with Shift held", 2, Qt::Key_B, "\\b ", Qt::ShiftModifier},
          Case{"underline with Shift held, Portuguese", 1, Qt::Key_S, "\\ul ", Qt::ShiftModifier}}) {
        SCOPED_TRACE(name);
        LoadNotes("word", {}, language);
        FocusEditor();
        Select(0, 4);
        QTest::keyClick(&Editor(), key, Qt::ControlModifier | held);
        EXPECT_EQ(Box->GetPlainText(), "word") << "the key is no character";
        const std::string rtf = Rtf();
        for (const char* each : {"\\b ", "\\i ", "\\ul "}) {
            EXPECT_EQ(rtf.find(each) != std::string::npos, std::string_view(effect) == each) << each;
        }
    }
    for (const auto& [language, key, opens] :
         {std::tuple{1, Qt::Key_L, true}, {2, Qt::Key_F, true}, {1, Qt::Key_F, true}, {2, Qt::Key_L, false}}) {
        SCOPED_TRACE(testing::Message() << "find, language " << language << ", key "
                                        << QKeySequence(key).toString().toStdString());
        LoadNotes("word", {}, language);
        FocusEditor();
        QTest::keyClick(&Editor(), key, Qt::ControlModifier);
        const auto* find = Box->findChild<QDialog*>("dlgFind");
        EXPECT_EQ(find && find->isVisible(), opens);
        EXPECT_EQ(Box->GetPlainText(), "word");
    }
    LoadNotes("word", {}, 1);
    Box->SetReadOnly(true);
    Select(0, 4);
    QTest::keyClick(&Editor(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_THAT(Rtf(), Not(HasSubstr("\\b "))) << "read-only";
}

TEST_F(RichTextBox, FormatsTheSelectionAndShowsItsState) {
    LoadNotes("one two\nthree");
    FocusEditor();
    Select(0, 3);
    Click(Button("cmdBold"));
    Click(Button("cmdItalic"));
    Click(Button("cmdUnderline"));
    auto& colors = Control<QComboBox>(*Box, "cboFontColor");
    colors.setCurrentIndex(colors.findData(QColor(Qt::red)));
    Q_EMIT colors.activated(colors.currentIndex());
    Select(0, 3);
    auto& sizes = Control<QComboBox>(*Box, "cboFontSize");
    sizes.setCurrentText("20");
    Q_EMIT sizes.activated(0);
    Select(0, 3);
    Click(Button("cmdCenter"));
    EXPECT_TRUE(Button("cmdCenter").isChecked());
    EXPECT_FALSE(Button("cmdLeft").isChecked());
    Click(Button("cmdRadio"));

    EXPECT_THAT(Rtf(), HasSubstr("\\qc\\ls1"));
    EXPECT_THAT(Rtf(), ContainsRegex(R"(\\fs40\\cf1\\b\\i\\ul one})"));
    EXPECT_THAT(Rtf(), HasSubstr("\\red255\\green0\\blue0;"));
    EXPECT_TRUE(Button("cmdBold").isChecked());
    EXPECT_TRUE(Button("cmdRadio").isChecked());
    EXPECT_EQ(sizes.currentText(), "20");

    Select(10, 10);  // in "three"
    EXPECT_FALSE(Button("cmdBold").isChecked());
    EXPECT_FALSE(Button("cmdRadio").isChecked());
    EXPECT_TRUE(Button("cmdLeft").isChecked());
    EXPECT_NE(sizes.currentText(), "20");

    Select(1, 1);
    Click(Button("cmdRadio"));
    EXPECT_EQ(Editor().document()->begin().textList(), nullptr) << "bullets toggle";
    Click(Button("cmdBold"));
    EXPECT_TRUE(Box->Modified());
}

TEST_F(RichTextBox, TakesTheFontNameSizeAndColourFromTheListsOfItsBoxes) {
    LoadNotes("word");
    Box->resize(380, 180);  // within the form, where the tool bar takes more than one row
    const auto choose = [&](const char* name, const QString& item) {
        SCOPED_TRACE(name);
        FocusEditor();
        Select(0, 4);
        auto& box = Control<QComboBox>(*Box, name);
        MovePointer(PointOf(box, 0.9));  // on the arrow, also of the box that may be typed into
        PressPointer();
        ReleasePointer();
        QAbstractItemView& list = *box.view();
        ASSERT_TRUE(WaitUntil([&] { return list.isVisible(); }));
        QTest::qWait(100);
        ASSERT_TRUE(list.isVisible()) << "the list stays open";
        EXPECT_TRUE(ToolBar().isVisible());
        const QModelIndex index = list.model()->index(box.findText(item), 0);
        ASSERT_TRUE(index.isValid()) << item.toStdString();
        list.scrollTo(index);
        MovePointer(list.viewport()->mapToGlobal(list.visualRect(index).center()));
        PressPointer();
        ReleasePointer();
        ASSERT_TRUE(WaitUntil([&] { return !list.isVisible() && Editor().hasFocus(); }));
        EXPECT_TRUE(ToolBar().isVisible());
    };
    auto& names = Control<QComboBox>(*Box, "cboFontName");
    const QString family = names.itemText(names.currentIndex() == 0 ? 1 : 0);
    choose("cboFontName", family);
    choose("cboFontSize", "18");
    choose("cboFontColor", "Vermelho");
    const QTextCharFormat format = Editor().document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(format.fontFamilies().toStringList().value(0), family);
    EXPECT_EQ(format.fontPointSize(), 18);
    EXPECT_EQ(format.foreground().color(), QColor(Qt::red));
    EXPECT_EQ(Box->GetPlainText(), "word");
}

// The tool bar takes the height of all its rows, and the editor what is left, down to nothing. In a box narrower than
// a box of the tool bar, that box narrows to the row; no control is cut off, and none lies on another.
TEST_F(RichTextBox, KeepsEveryControlOfItsToolBarWholeAndApartAtAnySize) {
    const std::vector<const char*> Order = {"cmdExport",    "cmdImport",    "cmdPrint",    "cmdCopy",   "cmdPaste",
                                            "cmdCut",       "cboFontName",  "cboFontSize", "cmdBold",   "cmdItalic",
                                            "cmdUnderline", "cboFontColor", "cmdLeft",     "cmdCenter", "cmdRight",
                                            "cmdRadio",     "cmdFind"};
    for (const int language : {1, 2}) {
        LoadNotes(Formatted, {}, language);
        FocusEditor();
        for (const QSize size : {QSize(150, 300), QSize(250, 300), QSize(450, 300), QSize(700, 300), QSize(120, 300),
                                 QSize(90, 300), QSize(200, 120), QSize(200, 80)}) {
            SCOPED_TRACE(testing::Message() << language << " at " << size.width() << "x" << size.height());
            Box->resize(size);
            QApplication::processEvents();
            ASSERT_TRUE(ToolBar().isVisible());
            const QRect bar = ToolBar().geometry();
            EXPECT_EQ(bar, QRect(0, 0, size.width(), ToolBar().heightForWidth(size.width()))) << "all its rows";
            std::vector<std::pair<QString, QRect>> controls;
            for (QWidget* control : ToolBar().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (control->isVisible()) {
                    controls.emplace_back(control->objectName(), QRect(control->mapTo(Box, QPoint()), control->size()));
                }
            }
            ASSERT_EQ(controls.size(), 17u);
            for (auto one = controls.begin(); one != controls.end(); ++one) {
                EXPECT_TRUE(bar.contains(one->second)) << one->first.toStdString();
                for (auto other = std::next(one); other != controls.end(); ++other) {
                    EXPECT_FALSE(one->second.intersects(other->second))
                        << one->first.toStdString() << " and " << other->first.toStdString();
                }
            }
            EXPECT_EQ(Control(*Box, "cboFontName").width(), std::min(140, size.width() - 2));
            EXPECT_EQ(Control(*Box, "cboFontSize").width(), 60);
            const QRect editor(Editor().mapTo(Box, QPoint()), Editor().size());
            EXPECT_EQ(editor.height(), std::max(size.height() - bar.height(), 0)) << "the editor takes the rest";
            if (editor.height() > 0) {
                EXPECT_EQ(editor.top(), bar.bottom() + 1);
                EXPECT_EQ(editor.bottom(), Box->rect().bottom());
            }
            const auto place = [&](const char* name) {
                const QWidget& control = Control(*Box, name);
                return QRect(control.mapTo(Box, QPoint()), control.size());
            };
            for (size_t n = 1; n < Order.size(); ++n) {
                const QRect before = place(Order[n - 1]);
                const QRect after = place(Order[n]);
                EXPECT_TRUE(after.left() > before.right() || after.top() > before.bottom())
                    << Order[n] << " follows " << Order[n - 1];
            }
            EXPECT_EQ(place("cmdFind").top() > place("cmdExport").bottom(), size.width() < ToolBar().sizeHint().width())
                << "a narrow bar goes on in a further row";
            EXPECT_THAT(ClippedTexts(*Box), IsEmpty());
            Screenshot(*Box, "RichTextToolBar-" + std::string(language == 1 ? "pt-" : "eg-") +
                                 std::to_string(size.width()) + "x" + std::to_string(size.height()));
        }
    }
}

TEST_F(RichTextBox, FindsOnceMoreFromTheStartAndSelectsNothingWhenTheTextIsAbsent) {
    LoadNotes("Alpha beta alpha gamma");
    Box->OpenFind();
    auto& dialog = Control<QDialog>(*Box, "dlgFind");
    TypeInto(Control(dialog, "edtFindWhat"), "alpha");
    const auto found = [&] {
        const QTextCursor cursor = Editor().textCursor();
        return std::pair(cursor.selectionStart(), cursor.selectedText().toStdString());
    };
    Click(Control(dialog, "cmdFindNext"));
    EXPECT_EQ(found(), std::pair(0, std::string("Alpha")));
    Click(Control(dialog, "cmdFindNext"));
    EXPECT_EQ(found(), std::pair(11, std::string("alpha")));
    Click(Control(dialog, "cmdFindNext"));
    EXPECT_EQ(found(), std::pair(0, std::string("Alpha"))) << "wraps to the start";
    Click(Control(dialog, "chkMatchCase"));
    Click(Control(dialog, "cmdFindNext"));
    EXPECT_EQ(found(), std::pair(11, std::string("alpha")));
    TypeInto(Control(dialog, "edtFindWhat"), "alp");
    Click(Control(dialog, "chkWholeWord"));
    Click(Control(dialog, "cmdFindNext"));
    EXPECT_EQ(found().second, "") << "absent";
}

TEST_F(RichTextBox, ExportsRtfPlainTextAndHtml) {
    LoadNotes(Formatted);
    const auto exportAs = [&](int filter, const std::string& name) {
        const TNextDialog save([&](QWidget& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectNameFilter(files.nameFilters().at(filter - 1));
            ChooseFile(name)(dialog);
        });
        FocusEditor();  // the tool bar shows only with the focus
        Click(Button("cmdExport"));
        return ReadFile(name).value_or("(none)");
    };
    const std::string rtf = exportAs(1, "notes.rtf");
    EXPECT_THAT(OutputOf({"pandoc", "--from=rtf", "--to=html"}, rtf), HasSubstr("<strong>bold</strong>"));
    EXPECT_EQ(exportAs(2, "notes.txt"), "bold and italic\nitem");
    const std::string html = exportAs(3, "notes.htm");
    EXPECT_THAT(html, StartsWith("<p><font face=\"DejaVu Sans\" "));
    EXPECT_EQ(WithoutFonts(html), "<p><b>bold</b> and <i>italic</i></p>\r\n<ul><li>item</li>\r\n</ul>\r\n");
}

TEST_F(RichTextBox, ExportsAsHtmlTheCharactersAndBlanksOfItsText) {
    LoadNotes("");
    QTextCursor cursor(Editor().document());
    cursor.insertText("Hello ");
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText("bold", bold);
    cursor.insertText(QString::fromUtf8(" world, 10\u00A0km,\tend\u2028\u041F\u0440\u0438\u0432\u0435\u0442 "
                                        "\u03BB \u4E2D \U0001F600 \u00E9"),
                      QTextCharFormat());
    const std::string html = RtfToHtml(Box->GetRtf());
    EXPECT_EQ(WithoutFonts(html),
              "<p>Hello <b>bold</b> world&#x2C; 10&#xA0;km&#x2C;&#x09;end<br>"
              "&#x41F;&#x440;&#x438;&#x432;&#x435;&#x442; &#x3BB; &#x4E2D; &#x1F600; &#xE9;</p>\r\n");
    EXPECT_THAT(html,
                StartsWith("<p><font face=\"" + Editor().document()->defaultFont().family().toStdString() + "\" "));
}

TEST_F(RichTextBox, ImportsRtfOrPlainText) {
    LoadNotes("before");
    ASSERT_TRUE(ReplaceFile("in.rtf", Formatted) && ReplaceFile("in.txt", "Linha\nlinha"));
    for (const auto& [file, text] : {std::pair{"in.rtf", "bold and italic\nitem"}, {"in.txt", "Linha\nlinha"}}) {
        FocusEditor();
        const TNextDialog open(ChooseFile(file));
        Click(Button("cmdImport"));
        EXPECT_EQ(Box->GetPlainText(), text);
    }
    EXPECT_TRUE(Box->Modified());

    ASSERT_TRUE(ReplaceFile("huge.rtf", "{\\rtf1 huge}"));
    std::filesystem::resize_file("huge.rtf", MaxRtfSize + 1);
    FocusEditor();
    const TNextDialog open(ChooseFile("huge.rtf"));
    Click(Button("cmdImport"));
    EXPECT_EQ(Box->GetPlainText(), "Linha\nlinha") << "refused";
    EXPECT_THAT(Prompts.Messages, ElementsAre("The file is too large to import."));
}

TEST_F(RichTextBox, OffersFindAndTheClipboardInItsMenuAndPrintsOnAPrinter) {
    LoadNotes("some text");
    FocusEditor();
    Select(0, 4);
    const QPoint inside = Editor().cursorRect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, Editor().viewport()->mapToGlobal(inside));
    QApplication::sendEvent(Editor().viewport(), &rightClick);
    auto& menu = Control<QMenu>(*Box, "RichTextMenu");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }));
    menu.findChild<QAction*>("mnuCut")->trigger();
    menu.close();
    EXPECT_EQ(Box->GetPlainText(), " text");
    EXPECT_EQ(QApplication::clipboard()->text(), "some");
    menu.findChild<QAction*>("mnuFind")->trigger();
    EXPECT_TRUE(Control<QDialog>(*Box, "dlgFind").isVisible());

    FocusEditor();
    const TNextDialog cancel([](QWidget& dialog) {
        EXPECT_EQ(dialog.objectName(), "dlgPrint");
        Press(QDialogButtonBox::Cancel)(dialog);
    });
    Click(Button("cmdPrint"));
}

TEST_F(RichTextBox, OpensLinksButNoFileOrProgram) {
    WatchOpener();
    const std::vector<std::string> links = {"https://example.org/",
                                            "mailto:ana@example.org",
                                            "ftp://example.org/a",
                                            "HTTP://example.org/b",
                                            "tel:+351210000000",
                                            "file:///bin/sh",
                                            "FILE:/bin/sh",
                                            "/bin/sh",
                                            "sh",
                                            "C:\\\\Windows\\\\notepad.exe",
                                            " file:///bin/sh"};
    std::string rtf = "{\\rtf1";
    for (const std::string& link : links) {
        rtf += R"({\field{\*\fldinst HYPERLINK ")" + link + R"("}{\fldrslt link}}\par)";
    }
    LoadNotes(rtf + "}");
    for (QTextBlock block = Editor().document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + 2);
        QTest::mouseClick(Editor().viewport(), Qt::LeftButton, {}, Editor().cursorRect(cursor).center());
    }
    // Each link opens in a process of its own, so the links may arrive in any order.
    const auto opened = [] {
        std::vector<std::string> lines;
        std::istringstream text(ReadFile("opened").value_or(""));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    };
    const std::vector<std::string> addresses(links.begin(), links.begin() + 5);
    ASSERT_TRUE(WaitUntil([&] { return opened().size() >= addresses.size(); }));
    QTest::qWait(200);
    EXPECT_THAT(opened(), UnorderedElementsAreArray(addresses));
}

TEST_F(RichTextBox, NamesItsCommandsInEitherLanguage) {
    for (const auto& [language, bold, menu, size, color] :
         {std::tuple{1, "Negrito (Ctrl+N)", "Localizar (Ctrl+L)", "Tamanho da fonte", "Cor da fonte"},
          std::tuple{2, "Bold (Ctrl+B)", "Find (Ctrl+F)", "Font size", "Font colour"}}) {
        LoadNotes(Formatted, {}, language);
        FocusEditor();
        EXPECT_EQ(Button("cmdBold").toolTip(), bold);
        EXPECT_EQ(Button("cmdBold").accessibleName(), bold);
        auto& sizes = Control<QComboBox>(*Box, "cboFontSize");
        EXPECT_EQ(sizes.accessibleName(), size);
        EXPECT_EQ(sizes.lineEdit()->accessibleName(), size);
        EXPECT_EQ(Control<QComboBox>(*Box, "cboFontColor").accessibleName(), color);
        EXPECT_FALSE(Control<QComboBox>(*Box, "cboFontName").accessibleName().isEmpty());
        auto& colors = Control<QComboBox>(*Box, "cboFontColor");
        EXPECT_EQ(colors.itemText(colors.findData(QColor(Qt::red))), "Vermelho") << "in Portuguese in either language";
        EXPECT_EQ(Control<QMenu>(*Box, "RichTextMenu").actions().front()->text(), menu);
        EXPECT_FALSE(Button("cmdBold").icon().isNull());
        Box->resize(680, 240);
        EXPECT_THAT(ClippedTexts(*Box), IsEmpty());
        Screenshot(*Box, std::string("RichTextBox-") + (language == 1 ? "pt" : "eg"));
        Box->OpenFind();
        auto& find = Control<QDialog>(*Box, "dlgFind");
        EXPECT_THAT(ClippedTexts(find), IsEmpty());
        Screenshot(find, std::string("RichTextFind-") + (language == 1 ? "pt" : "eg"));
        find.close();
    }
}

}  // namespace
