#pragma once

#include <memory>
#include <string>

#include <QSize>

#include "platform/system/TProcessWide.h"

class QImage;
class QPainter;
class QWidget;
class TPrintPreview;
class TPrinter;

/// The print service of the components: it records a document page by page and prints the recorded pages on the
/// current printer when the document ends. The picture print dialog, the pager and the page reports print through it.
///
/// Positions are printer pixels from the top-left corner of the printable area, as the printer's resolution and page
/// size give them. The printer is met on first use, which needs the application object.
class TPrintCenter : public TProcessWide<TPrintCenter> {
public:
    TPrintCenter();
    ~TPrintCenter();

    /// Prints into this PDF file in place of a printer; an empty name goes back to the desktop's printer.
    void PrintToFile(const std::string& pdf);

    /// The current printer's name, or the path of the PDF file in its place; empty when no printer is installed.
    std::string GetPrinterName();

    /// The name of the current paper, such as "A4".
    std::string GetPaperName();

    /// The desktop's print dialog; when it is confirmed, the following documents take its printer, paper and
    /// orientation. Answers whether it was confirmed.
    bool SetupPrinter(QWidget* parent = nullptr);

    /// Starts recording a document, with its first page. False, and the open document kept, while one is open.
    bool BeginDoc(const std::string& title = {});

    /// Starts a further page of the open document.
    void NewPage();

    /// Ends the document and prints all its pages. False when nothing was printed: no printer, no document, or the
    /// printer failed.
    bool EndDoc();

    /// Drops the open document and its pages without printing them.
    void AbortDoc();

    /// A document is open.
    bool Printing() const;

    /// Draws the bitmap stretched into the rectangle on the current page. False outside a document or for an empty
    /// bitmap.
    bool DrawBitmap(int left, int top, const QImage& bitmap, int height, int width);

    /// Prints the following documents at this many printer pixels per inch, where the printer can.
    void SetPrinterResolution(int dotsPerInch);

    /// The printer's pixels per inch, horizontally and vertically.
    QSize GetPrinterDpi();

    /// The printable area, in printer pixels.
    QSize GetPageSizePixels();

    /// The current page, in printer pixels from the printable area's corner; none outside a document. Each page starts
    /// with Arial of 10 points. It records in points, so give other fonts a pixel size (`QFont::setPixelSize`), in
    /// printer pixels.
    QPainter* Canvas();

private:
    void EnsurePreviewForm();

    std::unique_ptr<TPrinter> FPrinter;
    std::unique_ptr<TPrintPreview> FPreview;
    std::string FPendingFile;
    std::string FTitle;
};

/// The one print service of the program.
inline TPrintCenter& PrintCenter() {
    return TPrintCenter::Instance();
}
