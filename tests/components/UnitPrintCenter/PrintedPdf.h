#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>
#include <QSizeF>

#include "tests/support/Commands.h"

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

/// A print server of the test's own, with one queue, "Morvanta", the default, whose device writes each job into a
/// file. The desktop's print support meets only this server while it runs.
class TPrintServer {
public:
    TPrintServer();
    ~TPrintServer();

    /// The bytes of the last job, once the queue has finished it; raises when it does not.
    std::string NextJob();

private:
    std::string FRoot;
    std::unique_ptr<TBackgroundProcess> FServer;
};
