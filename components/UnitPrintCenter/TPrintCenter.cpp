#include "components/UnitPrintCenter/TPrintCenter.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include "platform/desktop/printer/TPrintPreview.h"
#include "platform/desktop/printer/TPrinter.h"

namespace {

constexpr double PointsPerInch = 72;

/// The font of a page whose caller sets none: Arial, or the face that the desktop gives for it, at 10 points on
/// paper. The canvas counts in printer pixels, so the size is given in them.
QFont PageFont(QSize dpi) {
    constexpr double Points = 10;
    QFont font("Arial");
    font.setPixelSize(qRound(Points * dpi.height() / PointsPerInch));
    return font;
}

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
    FPreview->SetFont(PageFont(dpi));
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

void TPrintCenter::AbortDoc() {
    EnsurePreviewForm();
    FPreview->End();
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

void TPrintCenter::SetPrinterResolution(int dotsPerInch) {
    EnsurePreviewForm();
    FPrinter->SetResolution(dotsPerInch);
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
