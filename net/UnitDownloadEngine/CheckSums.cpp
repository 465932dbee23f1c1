#include "net/UnitDownloadEngine/CheckSums.h"

#include <numeric>

#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/EDownloadError.h"
#include "net/UnitDownloadEngine/TBlockMap.h"
#include "net/UnitDownloadEngine/TJobItem.h"

namespace {

std::uint32_t SumOf(std::string_view bytes) {
    return std::accumulate(bytes.begin(), bytes.end(), 0U,
                           [](std::uint32_t sum, char byte) { return sum + static_cast<unsigned char>(byte); });
}

/// The date is the server's text, and a semicolon in it would shift every sum by one block.
std::string ListHeader(const TJobItem& job) {
    return "sz:" + job.Value("Download.Content-Length", "nosize") +
           "|dt:" + ReplaceAll(job.Value("Download.Last-Modified", "nodate"), ";", ",") + "|;";
}

}  // namespace

void MakeCheckSums(TJobItem& job, const std::string& fileName) {
    job.DeleteKey("FileCheckSum");
    const TFileHandle file = TFileHandle::OpenToRead(fileName);
    std::string list = ListHeader(job);
    std::string block(BlockSize, '\0');
    std::uint32_t total = 0;
    std::int64_t count = 0;
    while ((count = file.Read(block)) > 0) {
        const std::uint32_t sum = SumOf(std::string_view(block).substr(0, count));
        list += std::to_string(sum) + ";";
        total += sum;
    }
    if (count < 0 || !job.JobInfoWrite("FileCheckSums", list)) {
        throw EDownloadError("Cannot make the checksums");
    }
    job.SetInteger("FileCheckSum", static_cast<std::int32_t>(total));
}

std::vector<std::size_t> DifferingBlocks(std::string_view siteList, std::string_view fileList) {
    std::vector<std::size_t> blocks;
    if (CutToken(siteList, ";").empty() || CutToken(fileList, ";").empty()) {
        return blocks;
    }
    for (std::size_t index = 0;; ++index) {
        const std::string_view site = CutToken(siteList, ";");
        const std::string_view file = CutToken(fileList, ";");
        if (site.empty() || file.empty()) {
            return blocks;
        }
        if (site != file) {
            blocks.push_back(index);
        }
    }
}
