#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QPicture>
#include <QRect>
#include <QSize>

class QWidget;

/// Where printed pages go: a printer that the desktop's print support knows (its default one at first), or a PDF file
/// put in its place. With neither there is no printer: the page geometry still answers, and nothing prints.
///
/// Made and used on the GUI thread, after the application object.
class TPrinter {
public:
    TPrinter();
    ~TPrinter();

    /// Sends what is printed from now on to this PDF file, which each document replaces whole. An empty name goes back
    /// to the desktop's default printer.
    void PrintToFile(const std::string& pdf);

    /// The PDF file that stands in for the printer; empty while a printer is used.
    std::string FileName() const;

    /// There is a printer, or a file in its place.
    bool IsInstalled() const;

    /// The printer's name, or the PDF file's path; empty when there is neither.
    std::string Name() const;

    /// The name of the paper, such as "A4".
    std::string PaperName() const;

    /// Prints from now on at this many device pixels per inch, where the printer can; a PDF file takes any.
    void SetResolution(int dotsPerInch);

    /// Device pixels per inch, horizontally and vertically.
    QSize Dpi() const;

    /// The whole sheet, in device pixels.
    QSize PaperSizePixels() const;

    /// The part of the sheet that can be printed on, in device pixels from the sheet's top-left corner.
    QRect PrintableRect() const;

    /// Shows the desktop's print dialog over the parent. When the user confirms it, its printer, paper, orientation
    /// and file are taken, and the answer is true.
    bool Setup(QWidget* parent);

    /// Prints these pages as one job of this title. A page holds points (1/72 inch) from the sheet's top-left corner,
    /// as a `TPrintPreview` records them. False when nothing was printed: no printer, no page, or the job failed.
    bool Print(const std::vector<QPicture>& pages, const std::string& title);

private:
    struct TState;
    std::unique_ptr<TState> F;
};
