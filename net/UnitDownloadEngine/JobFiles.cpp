// The files of a job: its target and its side files.

#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/Addresses.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TJobItem.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Processes.h"

namespace {

std::string BeforeQuery(std::string_view name) {
    return std::string(CutToken(name, "?"));
}

/// An address is outside input, so its last segment counts only when it names a file in the folder.
std::string FileNameIn(std::string_view url) {
    const std::string name = BeforeQuery(FileNameOf(WithoutPasswords(WithScheme(url))));
    return IsPlainFileName(name) ? name : "index.html";
}

}  // namespace

std::string TJobItem::GetTargetFileName(std::string_view url) const {
    std::string name = BeforeQuery(Value("SaveAs"));
    if (name.empty()) {
        name = url.empty() ? FileNameIn(Value("URL")) : FileNameIn(url);
    }
    return WithTrailingSlash(Value("DownloadDirectory")) + name;
}

void TJobItem::OpenTarget() const {
    if (const std::string target = GetTargetFileName(); FileExists(target)) {
        ShellOpenDocument(target, Value("DownloadDirectory"));
    }
}

std::string TJobItem::JobSideFileName(std::string_view kind) const {
    const std::string& workFolder = DownloadEngine().ExternalInterface.WorkFolder;
    std::string name = workFolder.empty() ? ResolveDownloadFolder() : workFolder;
    return name.append(kind) + ReplaceAll(Section(), "/", ".") + ".tmp";
}

std::string TJobItem::JobInfoRead(std::string_view name) const {
    const std::string lines = ReadFile(JobSideFileName("info")).value_or("");
    for (std::string_view line : SplitList(lines, "\n")) {
        if (SameText(CutToken(line, "="), name)) {
            return std::string(Trim(line));
        }
    }
    return {};
}

TFileResult TJobItem::JobInfoWrite(std::string_view name, std::string_view value) const {
    const std::string fileName = JobSideFileName("info");
    const std::string oldLines = ReadFile(fileName).value_or("");
    std::string lines;
    for (const std::string_view line : SplitList(oldLines, "\n")) {
        if (!SameText(line.substr(0, line.find('=')), name)) {
            lines.append(line) += '\n';
        }
    }
    return ReplaceFile(fileName, value.empty() ? lines : lines + FormatText("%s=%s\r\n", {name, value}));
}
