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

    /// Lets the user choose the scanner that later scans use.
    void SelectSource(QWidget* parent);

    /// 1 when one picture was acquired from the current source and written as a BMP file.
    int AcquireToFile(QWidget* parent, const std::string& fileName);

    /// None when nothing was scanned, or the mode is neither of the two.
    std::optional<QImage> Acquire(QWidget* parent, int mode);
};
