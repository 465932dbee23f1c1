#include "tests/components/UnitPrintCenter/PrintedPdf.h"

#include <cstdlib>
#include <filesystem>
#include <regex>

#include <QColor>

#include "tests/support/Commands.h"

namespace fs = std::filesystem;

namespace {

std::string Field(const std::string& info, const std::string& name) {
    std::smatch found;
    const std::regex line("(^|\n)" + name + ":[ ]*([^\n]*)");
    return std::regex_search(info, found, line) ? found[2].str() : std::string();
}

}  // namespace

TPrintedPdf ReadPrintedPdf(const std::string& file, int dpi) {
    TPrintedPdf pdf;
    const std::string info = OutputOf({"pdfinfo", file});
    pdf.Pages = std::stoi(Field(info, "Pages"));
    pdf.Title = Field(info, "Title");
    std::smatch size;
    const std::string pageSize = Field(info, "Page size");
    if (std::regex_search(pageSize, size, std::regex("([0-9.]+) x ([0-9.]+) pts"))) {
        pdf.PageSizePoints = {std::stod(size[1]), std::stod(size[2])};
    }
    const fs::path folder = fs::absolute("rendered");
    fs::remove_all(folder);
    fs::create_directories(folder);
    OutputOf({"pdftoppm", "-r", std::to_string(dpi), "-png", file, (folder / "page").string()});
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(folder)) {
        pages.push_back(entry.path());
    }
    std::sort(pages.begin(), pages.end());
    for (const fs::path& page : pages) {
        pdf.Rendered.emplace_back(QString::fromStdString(page.string()));
    }
    return pdf;
}

QRect BoundsOf(const QImage& page, QRgb colour) {
    const auto near = [colour](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(colour)) < 40 && std::abs(qGreen(pixel) - qGreen(colour)) < 40 &&
               std::abs(qBlue(pixel) - qBlue(colour)) < 40;
    };
    QRect bounds;
    const QImage image = page.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y != image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x != image.width(); ++x) {
            if (near(line[x])) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

void ForgetThePrinters() {
    setenv("CUPS_SERVER", (fs::absolute("no-print-server").string()).c_str(), 1);
}
