#include "tests/components/UnitPrintCenter/PrintedPdf.h"

#include <cstdlib>
#include <filesystem>
#include <regex>

#include <QColor>

#include "platform/system/Files.h"
#include "tests/support/Commands.h"
#include "tests/support/Waiting.h"

namespace fs = std::filesystem;

namespace {

std::string Field(const std::string& info, const std::string& name) {
    std::smatch found;
    const std::regex line("(^|\n)" + name + ":[ ]*([^\n]*)");
    return std::regex_search(info, found, line) ? found[2].str() : std::string();
}

}  // namespace

TPrintedPdf ReadPrintedPdf(const std::string& file, int dpi) {
    TPrintedPdf pdf;
    const std::string info = OutputOf({"pdfinfo", file});
    pdf.Pages = std::stoi(Field(info, "Pages"));
    pdf.Title = Field(info, "Title");
    std::smatch size;
    const std::string pageSize = Field(info, "Page size");
    if (std::regex_search(pageSize, size, std::regex("([0-9.]+) x ([0-9.]+) pts"))) {
        pdf.PageSizePoints = {std::stod(size[1]), std::stod(size[2])};
    }
    const fs::path folder = fs::absolute("rendered");
    fs::remove_all(folder);
    fs::create_directories(folder);
    OutputOf({"pdftoppm", "-r", std::to_string(dpi), "-png", file, (folder / "page").string()});
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(folder)) {
        pages.push_back(entry.path());
    }
    std::sort(pages.begin(), pages.end());
    for (const fs::path& page : pages) {
        pdf.Rendered.emplace_back(QString::fromStdString(page.string()));
    }
    return pdf;
}

QRect BoundsOf(const QImage& page, QRgb colour) {
    const auto near = [colour](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(colour)) < 40 && std::abs(qGreen(pixel) - qGreen(colour)) < 40 &&
               std::abs(qBlue(pixel) - qBlue(colour)) < 40;
    };
    QRect bounds;
    const QImage image = page.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y != image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x != image.width(); ++x) {
            if (near(line[x])) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

void ForgetThePrinters() {
    setenv("CUPS_SERVER", (fs::absolute("no-print-server").string()).c_str(), 1);
}

namespace {

/// The queue's device: the job goes to the file that the device's address names. Only the server's own user may run
/// it, so the server runs it as that user.
constexpr std::string_view DumpBackend = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'direct dump "Unknown" "File"'; exit 0; }
cat "${6:--}" >"${DEVICE_URI#dump:}.part" && mv "${DEVICE_URI#dump:}.part" "${DEVICE_URI#dump:}"
)";

void WriteOrRaise(const fs::path& file, std::string_view text) {
    if (!ReplaceFile(file.string(), text)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

TPrintServer::TPrintServer() : FRoot(fs::absolute("print-server")) {
    const fs::path root(FRoot);
    for (const char* folder : {"etc", "spool", "cache", "state", "tmp", "log", "bin/backend"}) {
        fs::create_directories(root / folder);
    }
    fs::create_directory_symlink("/usr/lib/cups/daemon", root / "bin/daemon");
    fs::create_directory_symlink("/usr/lib/cups/filter", root / "bin/filter");
    WriteOrRaise(root / "bin/backend/dump", DumpBackend);
    fs::permissions(root / "bin/backend/dump", fs::perms::owner_all);
    WriteOrRaise(root / "etc/cupsd.conf", "Listen " + FRoot +
                                              "/socket\nBrowsing No\nWebInterface No\n"
                                              "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                              "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n");
    std::string files;
    for (const auto& [key, folder] : {std::pair{"ServerRoot", "etc"},
                                      {"RequestRoot", "spool"},
                                      {"CacheDir", "cache"},
                                      {"StateDir", "state"},
                                      {"TempDir", "tmp"},
                                      {"ServerBin", "bin"}}) {
        files += std::string(key) + " " + FRoot + "/" + folder + "\n";
    }
    files += "ErrorLog " + FRoot + "/log/error_log\nAccessLog " + FRoot + "/log/access_log\nPageLog " + FRoot +
             "/log/page_log\nSystemGroup root\n";
    WriteOrRaise(root / "etc/cups-files.conf", files);
    WriteOrRaise(root / "etc/printers.conf",
                 "<DefaultPrinter Morvanta>\nInfo Morvanta's test queue\nDeviceURI dump:" + FRoot +
                     "/job\nState Idle\nAccepting Yes\nShared No\n</DefaultPrinter>\n");
    // A user's search path has no sbin folders.
    FServer = std::make_unique<TBackgroundProcess>(
        TCommand{"/usr/sbin/cupsd", "-f", "-c", FRoot + "/etc/cupsd.conf", "-s", FRoot + "/etc/cups-files.conf"});
    setenv("CUPS_SERVER", (FRoot + "/socket").c_str(), 1);
    if (!WaitUntil(
            [] {
                return RunCommand({"lpstat", "-d"}).Output.find("Morvanta") != std::string::npos;
            },
            std::chrono::seconds(20))) {
        throw std::runtime_error("the print server does not start");
    }
}

TPrintServer::~TPrintServer() = default;

std::string TPrintServer::NextJob() {
    const std::string job = FRoot + "/job";
    if (!WaitUntil([&job] { return FileExists(job); }, std::chrono::seconds(20))) {
        throw std::runtime_error("the queue has printed nothing");
    }
    return ReadFile(job).value_or("");
}
