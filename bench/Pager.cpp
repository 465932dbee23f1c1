// Loading a pager of many pictures shows the first and makes a thumbnail of each: the time grows with their number,
// and may not grow faster.

#include <span>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "bench/support/Measure.h"
#include "components/TSuperFormComponents.h"
#include "components/UnitPager/TPager.h"
#include "core/TCoreRuntime.h"
#include "core/UnitEncode/Encodings.h"
#include "core/UnitUtils/CommaText.h"
#include "superform/TSuperFormEngine.h"
#include "tests/support/TSandbox.h"

namespace {

/// Scanned pages of 620 by 877 pixels (A4 at 75 dpi), each a little different, as picture values.
std::vector<std::string> ScannedPages(int count) {
    std::vector<std::string> pages;
    for (int n = 0; n < count; ++n) {
        QImage page(620, 877, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setFont(QFont("DejaVu Sans", 14));
        for (int line = 0; line < 40; ++line) {
            painter.drawText(40, 60 + 20 * line, QString("Page %1, line %2 of the scanned letter").arg(n).arg(line));
        }
        painter.end();
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        page.save(&buffer, "JPG", 80);
        const std::vector<std::string> value{"Image=" + EncodeString(jpeg.toStdString(), TEncoding::Mime64),
                                             "IType=jpg"};
        pages.push_back("pctv:/" + ToCommaText(value));
    }
    return pages;
}

}  // namespace

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::WithDisplay);
    const QApplication application(argc, argv);
    const TCoreRuntime runtime;
    TSuperFormEngine engine;
    const TSuperFormComponents components(engine);

    const std::vector<std::string> pages = ScannedPages(200);
    const std::string all = ToCommaText(pages);
    const std::string tenth = ToCommaText(std::span(pages).first(20));
    ReportGrowth(
        "pager: load 200 scanned pages", "20",
        [&](int count) {
            TPager pager(nullptr);
            pager.resize(800, 600);
            pager.SetComponentKind("PICTAV");
            const double seconds = BestSeconds([&] { pager.SetValue(count == 200 ? all : tenth); }, 1);
            if (pager.PageCount() != count) {
                throw std::runtime_error("the pager lost pages");
            }
            return seconds;
        },
        200);
}
