// Loading and collecting a form must grow with the number of its controls, not with its square.

#include <QApplication>

#include "bench/support/FormWork.h"
#include "core/TCoreRuntime.h"
#include "core/UnitUtils/Strings.h"
#include "superform/TSuperFormEngine.h"
#include "tests/support/TSandbox.h"

namespace {

constexpr int RowHeight = 30;
constexpr int ControlsPerRow = 10;

/// "#" stands for the row's number, and "@" for its top.
constexpr std::string_view Row = R"(
    <Label Name="l#" Caption="Row #" Left="0" Top="@" FontBold="1"/>
    <TextBox Name="t#" FieldName="T#" Left="70" Top="@" TabIndex="#" Anchors="LTR" OnChange="m"/>
    <CheckBox Name="c#" FieldName="C#" Caption="Done" Left="200" Top="@"/>
    <Panel Name="g#" FieldName="G#" OptionGroup="1" Left="300" Top="@" Width="120" Height="25"/>
    <OptionButton Caption="Yes" Left="300" Top="@" Width="60"/>
    <OptionButton Caption="No" Left="360" Top="@" Width="60"/>
    <Panel Name="p#" Left="430" Top="@" Width="150" Height="25" BackColor="15138815"/>
    <ComboBox FieldName="L#" List="a,b,c" Container="p#"/>
    <Date FieldName="D#" Left="590" Top="@" Width="100"/>
    <CommandButton Caption="Go" Left="700" Top="@" OnClick="m"/>)";

std::string Document(int rows) {
    std::string text = R"(<SuperForm><Forms><Form Key="f"><Definition><Appearance Width="780" Height=")" +
                       std::to_string(rows * RowHeight) + "\"/>";
    for (int row = 0; row < rows; ++row) {
        text += ReplaceAll(ReplaceAll(Row, "#", std::to_string(row)), "@", std::to_string(row * RowHeight));
    }
    return text + R"(</Definition></Form></Forms><Data><Record Form="f"/></Data></SuperForm>)";
}

double SecondsToLoadAndCollect(int controls) {
    const std::string document = Document(controls / ControlsPerRow);
    return SecondsOnAShownForm([&](TSuperForm& form) {
        form.LoadFromText(document);
        form.SaveToText();
    });
}

}  // namespace

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::WithDisplay);
    const QApplication application(argc, argv);
    const TCoreRuntime runtime;
    const TSuperFormEngine engine;

    ReportGrowth("form: load and collect 2,000 controls", "200", SecondsToLoadAndCollect, 2'000);
}
