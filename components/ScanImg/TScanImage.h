#pragma once

#include <optional>
#include <string>

#include <QImage>

class QWidget;

/// One use of the scanner, through the desktop's scanner layer: choosing the source, and acquiring one picture. Made
/// for each use and freed after it.
class TScanImage {
public:
    /// How `Acquire` takes the picture over: 0 through a temporary BMP file, 1 in memory. Neither touches the
    /// clipboard.
    enum TMode { ThroughFile = 0, InMemory = 1 };

    /// The scanner's dialogs speak the language of that number (1 "pt", 2 "eg", 3 "sp"; any other is the program's).
    explicit TScanImage(int language = 0) : FLanguage(language) {}

    /// Lets the user choose the scanner that later scans use.
    void SelectSource(QWidget* parent);

    /// 1 when one picture was acquired from the current source and written as a BMP file.
    int AcquireToFile(QWidget* parent, const std::string& fileName);

    /// None when nothing was scanned, or the mode is neither of the two. The scan's resolution is the picture
    /// routines' last one afterwards. No temporary file outlives the call.
    std::optional<QImage> Acquire(QWidget* parent, int mode);

private:
    int FLanguage;
};
