#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "tests/superform/TEmbeddingTest.h"

using namespace std::chrono_literals;
using namespace testing;

namespace {

class Sheet : public TEmbeddingTest {
protected:
    Sheet() { Load(R"(<Appearance Language="1"/><Sheet Name="sheet" FieldName="Cells" Width="300" Height="200"/>)"); }

    QTableView& Book() const { return Control<QTableView>(*Form, "Book"); }
    QString FirstCell() const { return Book().model()->index(0, 0).data().toString(); }
    std::string Value() const { return Viewer().GetControlValue(Named("sheet")); }

    void SetValue(const std::string& value, std::chrono::milliseconds wait = 100ms) {
        Viewer().SetControlValue(Named("sheet"), value);
        PulseFor(Clock, wait);
    }

    void TypeInFirstCell(char key) const {
        Book().setCurrentIndex(Book().model()->index(0, 0));
        QTest::keyClick(&Book(), key);
    }
};

TEST_F(Sheet, AnswersItsValueAsItWasSetUntilItIsEdited) {
    const std::string value = EncodeString("a\tb\n", TEncoding::Zm);
    SetValue(value, 80ms);
    EXPECT_EQ(FirstCell(), "");
    PulseFor(Clock, 20ms);
    EXPECT_EQ(FirstCell(), "a");
    EXPECT_EQ(Value(), value);
    EXPECT_EQ(Changes, 0);

    TypeInFirstCell('x');
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Value(), EncodeString("x\tb\r\n", TEncoding::Mime64));

    SetValue("");
    EXPECT_EQ(FirstCell(), "");
    EXPECT_EQ(Value(), "");
}

TEST_F(Sheet, KeepsAValueThatItCannotRead) {
    for (const std::string& value : {EncodeString("\x09\x08\x10\x01", TEncoding::HexBin), std::string("no encoding"),
                                     std::string("zm:/damaged")}) {
        SCOPED_TRACE(value);
        SetValue(value, 0ms);
        TypeInFirstCell('x');
        PulseFor(Clock, 100ms);
        TypeInFirstCell('y');
        EXPECT_EQ(Value(), value);
        EXPECT_EQ(Changes, 0);
        EXPECT_TRUE(Control(*Form, "lblClosed").isVisible());
    }
    EXPECT_THAT(Control<QLabel>(*Form, "lblClosed").text().toStdString(), HasSubstr("não pode ser editado"));
    EXPECT_THAT(ClippedTexts(*Form), IsEmpty());
}

}  // namespace
