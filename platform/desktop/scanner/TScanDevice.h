#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

/// One scanner that the scanner library knows: its device name, and words for the user.
struct TScanSource {
    std::string Name;
    std::string Vendor;
    std::string Model;

    bool operator==(const TScanSource&) const = default;
};

/// The scanner library, loaded for as long as this object lives, with its backends and their configuration. Make one
/// for each use, and no more than one at a time.
class TScannerLibrary {
public:
    TScannerLibrary();
    ~TScannerLibrary();
    TScannerLibrary(const TScannerLibrary&) = delete;
    TScannerLibrary& operator=(const TScannerLibrary&) = delete;

    bool IsLoaded() const { return FLoaded; }

    /// The scanners that can be reached now, local and on the network.
    std::vector<TScanSource> Sources() const;

private:
    bool FLoaded = false;
};

/// The end of a scan. Failed carries the scanner's words on why, or says that the scanner's data made no picture.
struct TScanOutcome {
    enum TStatus { Scanned, Cancelled, Failed };
    enum TReason {
        ScannerSaid,  ///< the scanner's own words are the message
        NoPicture,    ///< the scan ended before one whole line arrived
        Unreadable    ///< the scanner described its picture in a way that makes none
    };

    TStatus Status = Failed;
    QImage Picture;
    std::string Message;
    TReason Reason = ScannerSaid;
};

/// One opened scanner of a loaded library, and its few settings that the user chooses: the scan mode and the
/// resolution. A setting that the scanner lacks reads as empty and is not set.
class TScanDevice {
public:
    explicit TScanDevice(const std::string& name);
    ~TScanDevice();
    TScanDevice(const TScanDevice&) = delete;
    TScanDevice& operator=(const TScanDevice&) = delete;

    bool IsOpen() const { return FHandle != nullptr; }

    /// Why the scanner could not be opened.
    const std::string& Error() const { return FError; }

    /// The scanner's own words for its modes ("Color", "Gray", "Lineart"...), and the one set now.
    std::vector<std::string> Modes() const;
    std::string Mode() const;
    bool SetMode(const std::string& mode);

    /// Dots per inch that the scanner offers, ascending, and the one set now; 0 when it has no such setting.
    std::vector<int> Resolutions() const;
    int Resolution() const;
    bool SetResolution(int dotsPerInch);

    /// Scans one picture. The progress, from 0 to 1, is reported as each frame starts and after each piece of it;
    /// answering false cancels.
    TScanOutcome Scan(const std::function<bool(double progress)>& onProgress);

private:
    int OptionIndex(const char* name) const;

    void* FHandle = nullptr;
    std::string FError;
};
