#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QRect>
#include <QSizeF>

/// A PDF file as poppler's tools see it.
struct TPrintedPdf {
    int Pages = 0;
    QSizeF PageSizePoints;
    std::string Title;
    std::vector<QImage> Rendered;  ///< each page, at the resolution asked for
};

/// Reads the file with pdfinfo, and renders its pages with pdftoppm at this many pixels per inch.
TPrintedPdf ReadPrintedPdf(const std::string& file, int dpi);

/// The bounds of the pixels of this colour, within a small tolerance for the edges that smoothing blurs.
QRect BoundsOf(const QImage& page, QRgb colour);

/// Keeps the tests from meeting the machine's printers: the desktop's print support knows none in them.
void ForgetThePrinters();
