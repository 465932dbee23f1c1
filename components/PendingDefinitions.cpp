// TEMPORARY: stands in for the print dialog, the thumbnail picker and the scanner until their own definitions are
// merged, so that this branch links. Delete this file then.

#include "components/FormPrintImage/PrintImage.h"
#include "components/ScanImg/TScanImage.h"
#include "components/UnitThumb/ThumbDialog.h"

bool ExecutePrintImage(const TPrintablePicture& /*picture*/, TNameValueList& /*settings*/, QWidget* /*parent*/) {
    return false;
}

bool PickPicturesWithThumbs(int /*language*/, std::vector<std::string>& /*files*/, const QIcon& /*icon*/,
                            QWidget* /*parent*/) {
    return false;
}

void TScanImage::SelectSource(QWidget* /*parent*/) {}

int TScanImage::AcquireToFile(QWidget* /*parent*/, const std::string& /*fileName*/) {
    return 0;
}

std::optional<QImage> TScanImage::Acquire(QWidget* /*parent*/, int /*mode*/) {
    return std::nullopt;
}
