#include "platform/desktop/printer/TPrinter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/TAtomicFile.h"

namespace {

constexpr double PointsPerInch = 72;

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToString(const QString& text) {
    return text.toUtf8().toStdString();
}

/// The desktop's default printer, or else the first that it knows; empty when it knows none.
QString DesktopPrinterName() {
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? QPrinterInfo::availablePrinterNames().value(0) : name;
}

bool PlayPages(QPrinter& printer, const std::vector<QPicture>& pages) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // The painter starts at the printable area's corner; the pages start at the sheet's.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    bool printed = true;
    for (std::size_t page = 0; page != pages.size() && printed; ++page) {
        if (page > 0) {
            printed = printer.newPage();
        }
        // Playing a picture scales it from its own resolution to the printer's, so only points to that remain.
        const QPicture& picture = pages[page];
        painter.save();
        painter.translate(-printable.topLeft());
        painter.scale(picture.logicalDpiX() / PointsPerInch, picture.logicalDpiY() / PointsPerInch);
        painter.drawPicture(0, 0, picture);
        painter.restore();
    }
    return painter.end() && printed;
}

}  // namespace

struct TPrinter::TState {
    QPrinter Printer{QPrinter::HighResolution};
    std::string Pdf;

    /// A PDF file is written beside nobody's eyes first, and takes the target's place only when it is whole.
    bool PrintToPdf(const std::vector<QPicture>& pages) {
        QTemporaryFile draft(ToQString(GetTempFolder()) + "/print-XXXXXX.pdf");
        if (!draft.open()) {
            return false;
        }
        Printer.setOutputFileName(draft.fileName());
        const bool printed = PlayPages(Printer, pages);
        Printer.setOutputFileName(ToQString(Pdf));
        const std::optional<std::string> bytes = printed ? ReadFile(ToString(draft.fileName())) : std::nullopt;
        if (!bytes) {
            return false;
        }
        TAtomicFile target(Pdf);
        target.Write(*bytes);
        return static_cast<bool>(target.Commit());
    }
};

TPrinter::TPrinter() : F(std::make_unique<TState>()) {}

TPrinter::~TPrinter() = default;

void TPrinter::PrintToFile(const std::string& pdf) {
    F->Pdf = pdf;
    // The printer turns to PDF by itself only for a name that ends in ".pdf"; with any other it would go on measuring
    // pages by the desktop's printer.
    if (!pdf.empty()) {
        F->Printer.setOutputFormat(QPrinter::PdfFormat);
    }
    F->Printer.setOutputFileName(ToQString(pdf));
    if (const QString printer = DesktopPrinterName(); pdf.empty() && !printer.isEmpty()) {
        F->Printer.setPrinterName(printer);
    }
}

std::string TPrinter::FileName() const {
    return F->Pdf;
}

bool TPrinter::IsInstalled() const {
    return !Name().empty();
}

std::string TPrinter::Name() const {
    if (!F->Pdf.empty()) {
        return F->Pdf;
    }
    return F->Printer.outputFormat() == QPrinter::NativeFormat ? ToString(F->Printer.printerName()) : std::string();
}

std::string TPrinter::PaperName() const {
    return ToString(F->Printer.pageLayout().pageSize().name());
}

void TPrinter::SetResolution(int dotsPerInch) {
    if (dotsPerInch > 0) {
        F->Printer.setResolution(dotsPerInch);
    }
}

QSize TPrinter::Dpi() const {
    return {F->Printer.logicalDpiX(), F->Printer.logicalDpiY()};
}

QSize TPrinter::PaperSizePixels() const {
    return F->Printer.pageLayout().fullRectPixels(F->Printer.resolution()).size();
}

QRect TPrinter::PrintableRect() const {
    return F->Printer.pageLayout().paintRectPixels(F->Printer.resolution());
}

bool TPrinter::Setup(QWidget* parent) {
    QPrintDialog dialog(&F->Printer, parent);
    dialog.setObjectName("PrintDialog");
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const bool toFile = F->Printer.outputFormat() == QPrinter::PdfFormat && !F->Printer.outputFileName().isEmpty();
    F->Pdf = toFile ? ToString(F->Printer.outputFileName()) : std::string();
    return true;
}

bool TPrinter::Print(const std::vector<QPicture>& pages, const std::string& title) {
    if (pages.empty() || !IsInstalled()) {
        return false;
    }
    F->Printer.setDocName(ToQString(title));
    return F->Pdf.empty() ? PlayPages(F->Printer, pages) : F->PrintToPdf(pages);
}
