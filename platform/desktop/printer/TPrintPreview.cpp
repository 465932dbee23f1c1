#include "platform/desktop/printer/TPrintPreview.h"

#include <utility>

TPrintPreview::TPrintPreview() = default;

TPrintPreview::~TPrintPreview() {
    FinishPage();
}

void TPrintPreview::Begin(QSizeF paper, const QTransform& canvas) {
    FinishPage();
    FPages.clear();
    FPaper = paper;
    FCanvas = canvas;
    StartPage();
}

void TPrintPreview::NewPage() {
    if (IsOpen()) {
        FinishPage();
        StartPage();
    }
}

std::vector<QPicture> TPrintPreview::End() {
    if (!IsOpen()) {
        return {};
    }
    FinishPage();
    return std::exchange(FPages, {});
}

void TPrintPreview::StartPage() {
    QPicture& page = FPages.emplace_back();
    page.setBoundingRect(QRectF({0, 0}, FPaper).toAlignedRect());
    FPainter = std::make_unique<QPainter>(&page);
    FPainter->setTransform(FCanvas);
    FPainter->setFont(FFont);
}

void TPrintPreview::FinishPage() {
    if (FPainter) {
        FPainter->end();
        FPainter.reset();
    }
}
