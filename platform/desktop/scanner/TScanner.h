#pragma once

#include <optional>
#include <string>

#include <QImage>

class QWidget;

/// The words of the scanner's dialogs and messages, given by the caller in the user's language. "%1" in Failed
/// stands for the scanner's own words, in DotsPerInch for the number.
struct TScannerTexts {
    std::string ChooseCaption;
    std::string ScanCaption;
    std::string Source;
    std::string Mode;
    std::string Resolution;
    std::string DotsPerInch;
    std::string ModeColor;
    std::string ModeGray;
    std::string ModeLineart;
    std::string Ok;
    std::string Scan;
    std::string Cancel;
    std::string NoScanner;
    std::string Failed;
    std::string NoSource;    ///< a scan was asked for with no scanner chosen
    std::string NoPicture;   ///< the scan ended before any of the picture arrived
    std::string Unreadable;  ///< the scanner's data makes no picture
};

/// The scanners of the desktop, through the scanner library, which is loaded for each call and unloaded after it.
/// The source, mode and resolution that the user last chose are kept for the user, and are where the next scan
/// starts. The user is told when there is no scanner and when a scanner fails.
class TScanner {
public:
    explicit TScanner(TScannerTexts texts) : FTexts(std::move(texts)) {}

    /// Lets the user choose the scanner of later scans. False when there is none, or the user cancels.
    bool SelectSource(QWidget* parent);

    /// Lets the user set up the scan and scans one picture; none when there is no scanner, the user cancels, or
    /// the scanner fails.
    std::optional<QImage> Acquire(QWidget* parent);

private:
    TScannerTexts FTexts;
};
