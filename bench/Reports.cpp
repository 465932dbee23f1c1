// Printing a report must grow with the number of its grid's rows, not with their square: the grid's labels are
// rewritten in place for each row, and a page ends as soon as the body is full.

#include <filesystem>

#include <QApplication>

#include "bench/support/Measure.h"
#include "components/TSuperFormComponents.h"
#include "components/UnitFormEditor/TSuperDocument.h"
#include "components/UnitPrintCenter/TPrintCenter.h"
#include "core/TCoreRuntime.h"
#include "core/UnitUtils/Strings.h"
#include "superform/TSuperFormEngine.h"
#include "tests/support/TSandbox.h"

namespace {

constexpr std::string_view Report =
    R"(<SuperDocument Version="1"><Document Orientation="portrait" Width="210" Height="297"><Pages><Page>
    <Label><Visible Value="1"/><Group Value="Header"/><Area Left="20" Top="10" Right="190" Bottom="20"/>
        <Caption Value="Sales"/><Brush Style="bsClear"/><Pen Style="psClear"/></Label>
    <Label><Visible Value="1"/><Group Value="Footer"/><Area Left="20" Top="280" Right="190" Bottom="290"/>
        <Caption Value="Morvanta"/><Brush Style="bsClear"/><Pen Style="psClear"/></Label>
    <Grid><Visible Value="1"/><Group Value="Detail"/><Area Left="20" Top="30" Right="190" Bottom="40"/>
        <Resource Value="sales"/><AutoSize Value="1"/><RowHeight Value="6"/><BorderWidth Value="1"/>
        <Font Name="DejaVu Sans" Size="9"/><HeaderFont Name="DejaVu Sans" Size="9" Bold="1"/>
        <Brush Style="bsClear"/><Pen Style="psClear"/></Grid>
    <Label><Visible Value="1"/><Group Value="Detail"/><Area Left="20" Top="45" Right="190" Bottom="55"/>
        <Caption Value="End"/><Brush Style="bsClear"/><Pen Style="psClear"/></Label>
    </Page></Pages></Document></SuperDocument>)";

std::string GridOf(int rows) {
    std::string grid = R"(<Grid Width="600" Height="400"><Columns><Column Caption="Item" Width="300"/>)"
                       R"(<Column Caption="Day" Width="150"/><Column Caption="Price" Width="150"/></Columns><Rows>)";
    for (int n = 0; n < rows; ++n) {
        grid += FormatText(R"(<Row C1="Item %d" C2="2024-03-05" C3="%d.50"/>)", {std::to_string(n), std::to_string(n)});
    }
    return grid + "</Rows></Grid>";
}

double SecondsToPrint(int rows) {
    const std::string grid = GridOf(rows);
    const auto work = [&] {
        std::filesystem::remove("report.pdf");
        QWidget hidden;
        TSuperDocument document(&hidden);
        document.ResourceHandler = [&](const TValueQuery& query) -> TValueAnswer {
            return query.ValueType == TValueType::Grid ? TValueAnswer(grid) : TValueAnswer();
        };
        document.LoadFromText(Report);
        document.Print();
        if (!std::filesystem::exists("report.pdf")) {
            throw std::runtime_error("the report was not printed");
        }
    };
    return BestSeconds(work, 3);
}

}  // namespace

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::WithDisplay);
    const QApplication application(argc, argv);
    const TCoreRuntime runtime;
    TSuperFormEngine forms;
    const TSuperFormComponents components(forms);
    PrintCenter().PrintToFile(std::filesystem::absolute("report.pdf"));

    ReportGrowth("report: print 5,000 grid rows", "500", SecondsToPrint, 5'000);
}
