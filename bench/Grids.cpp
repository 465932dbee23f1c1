// Loading and collecting a record grid must grow with the number of its records, not with its square.

#include <QApplication>

#include "bench/support/FormWork.h"
#include "core/TCoreRuntime.h"
#include "core/UnitUtils/Strings.h"
#include "superform/TSuperFormEngine.h"
#include "tests/support/TSandbox.h"

namespace {

constexpr std::string_view Editor = R"(<SuperForm><Macros><Classes Guide="Sale"/></Macros><Forms><Form Key="Sale">
    <Definition><TextBox FieldName="Item"/></Definition>
    <Browsers><Browser><Column FieldName="Item"/><Column FieldName="Day" FieldType="Date"/><Column FieldName="Price"/>
    </Browser></Browsers></Form></Forms></SuperForm>)";

constexpr std::string_view Form =
    R"(<SuperForm><Forms><Form Key="Sales"><Definition><Appearance Width="780" Height="580"/>
    <DataFormGrid FieldName="All" Width="780" Height="580" Definition="%s"/></Definition></Form></Forms>
    <Data><Record Form="Sales"><All _enctype="length" _length="%d">%s</All></Record></Data></SuperForm>)";

constexpr std::string_view Record =
    R"(<Data><Record Form="Sale"><Item>Item #</Item><Day>2024-03-05</Day><Price>#.50</Price></Record></Data>)";

std::string DocumentOf(int records) {
    std::string value = "<DataFormGrid><Collection>";
    for (int n = 0; n < records; ++n) {
        value += ReplaceAll(Record, "#", std::to_string(n));
    }
    value += "</Collection></DataFormGrid>";
    return FormatText(Form, {EncodeString(Editor, TEncoding::Mime64), std::to_string(value.size()), value});
}

double SecondsToLoadAndCollect(int records) {
    const std::string document = DocumentOf(records);
    return SecondsOnAShownForm([&](TSuperForm& form) {
        form.LoadFromText(document);
        form.grab();  // lays the list out and paints it
        if (CountOccurrences("<Price>", form.SaveToText()) != records) {
            throw std::runtime_error("the grid has lost records");
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::WithDisplay);
    const QApplication application(argc, argv);
    const TCoreRuntime runtime;
    const TSuperFormEngine engine;

    ReportGrowth("grid: load and collect 10,000 records", "1,000", SecondsToLoadAndCollect, 10'000);
}
