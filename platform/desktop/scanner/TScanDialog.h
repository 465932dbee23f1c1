#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDialog>
#include <QImage>

#include "platform/desktop/scanner/TScanChoice.h"
#include "platform/desktop/scanner/TScanDevice.h"
#include "platform/desktop/scanner/TScanner.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

/// The scanner's dialog, over a loaded library. To choose a source it shows the list of scanners; to scan it also
/// shows the chosen scanner's modes and resolutions, and while it scans, the progress. Cancel stops a running scan.
class TScanDialog : public QDialog {
public:
    enum TPurpose { ChooseSource, ScanPicture };

    TScanDialog(QWidget* parent, TPurpose purpose, const TScannerTexts& texts, std::vector<TScanSource> sources);
    ~TScanDialog() override;

    /// The scanned picture, on acceptance of a scan.
    const QImage& Picture() const { return FPicture; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QComboBox* AddChoice(const char* name, const std::string& label);
    void OpenSource();
    void FillModes();
    void ModeChosen();
    void FillResolutions();
    void ReadChoice();
    void Start();
    /// The user's words for a scan that failed.
    std::string FailureText(const TScanOutcome& outcome) const;
    void Cancel();
    bool Progress(double progress);
    void SetScanning(bool scanning);

    TPurpose FPurpose;
    const TScannerTexts& FTexts;
    std::vector<TScanSource> FSources;
    TScanChoice FChoice;
    std::unique_ptr<TScanDevice> FDevice;
    QImage FPicture;
    bool FScanning = false;
    bool FCancelled = false;

    QComboBox* cboSource = nullptr;
    QComboBox* cboMode = nullptr;
    QComboBox* cboResolution = nullptr;
    QProgressBar* prgScan = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
