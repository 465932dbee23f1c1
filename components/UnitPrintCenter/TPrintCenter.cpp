#include "components/UnitPrintCenter/TPrintCenter.h"

#include <QImage>
#include <QPainter>

#include "platform/desktop/printer/TPrintPreview.h"
#include "platform/desktop/printer/TPrinter.h"

namespace {

constexpr double PointsPerInch = 72;

}  // namespace

TPrintCenter::TPrintCenter() = default;

TPrintCenter::~TPrintCenter() = default;

void TPrintCenter::EnsurePreviewForm() {
    if (!FPrinter) {
        FPrinter = std::make_unique<TPrinter>();
        FPrinter->PrintToFile(FPendingFile);
        FPreview = std::make_unique<TPrintPreview>();
    }
}

void TPrintCenter::PrintToFile(const std::string& pdf) {
    FPendingFile = pdf;
    if (FPrinter) {
        FPrinter->PrintToFile(pdf);
    }
}

std::string TPrintCenter::GetPrinterName() {
    EnsurePreviewForm();
    return FPrinter->Name();
}

std::string TPrintCenter::GetPaperName() {
    EnsurePreviewForm();
    return FPrinter->PaperName();
}

bool TPrintCenter::SetupPrinter(QWidget* parent) {
    EnsurePreviewForm();
    return FPrinter->Setup(parent);
}

bool TPrintCenter::BeginDoc(const std::string& title) {
    EnsurePreviewForm();
    if (FPreview->IsOpen()) {
        return false;
    }
    const QSize paper = FPrinter->PaperSizePixels();
    const QSize dpi = FPrinter->Dpi();
    const double toPointsX = PointsPerInch / dpi.width();
    const double toPointsY = PointsPerInch / dpi.height();
    const QPoint printable = FPrinter->PrintableRect().topLeft();
    FPreview->Begin(
        {paper.width() * toPointsX, paper.height() * toPointsY},
        QTransform::fromTranslate(printable.x(), printable.y()) * QTransform::fromScale(toPointsX, toPointsY));
    FTitle = title;
    return true;
}

void TPrintCenter::NewPage() {
    EnsurePreviewForm();
    FPreview->NewPage();
}

bool TPrintCenter::EndDoc() {
    EnsurePreviewForm();
    return FPrinter->Print(FPreview->End(), FTitle);
}

bool TPrintCenter::Printing() const {
    return FPreview && FPreview->IsOpen();
}

bool TPrintCenter::DrawBitmap(int left, int top, const QImage& bitmap, int height, int width) {
    QPainter* canvas = Canvas();
    if (!canvas || bitmap.isNull()) {
        return false;
    }
    canvas->drawImage(QRect(left, top, width, height), bitmap);
    return true;
}

QSize TPrintCenter::GetPrinterDpi() {
    EnsurePreviewForm();
    return FPrinter->Dpi();
}

QSize TPrintCenter::GetPageSizePixels() {
    EnsurePreviewForm();
    return FPrinter->PrintableRect().size();
}

QPainter* TPrintCenter::Canvas() {
    EnsurePreviewForm();
    return FPreview->Canvas();
}
