#include "components/UnitSuperWebBrowser/TSuperWebBrowser.h"

#include <QVBoxLayout>

#include "core/UnitEncode/Encodings.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/TextFiles.h"
#include "platform/desktop/browser/TWebBrowser.h"
#include "platform/system/Files.h"

namespace {

/// A web archive is read only with CR LF at the end of each line.
std::string WithCrLf(std::string_view text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 32);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) {
            lines += '\r';
        }
        lines += text[at];
    }
    return lines;
}

}  // namespace

bool IsMultipartDocument(std::string_view text) {
    const std::size_t crLf = text.find("\r\n\r\n");
    const std::size_t lf = text.find("\n\n");
    const std::string headers = LowerCase(text.substr(0, std::min(crLf, lf)));
    return (crLf != std::string_view::npos || lf != std::string_view::npos) &&
           headers.find("content-type: multipart") != std::string::npos;
}

TSuperWebBrowser::TSuperWebBrowser(QWidget* parent) : QFrame(parent), FBrowser(new TWebBrowser(this)) {
    setObjectName("WebBrowser");
    FBrowser->setObjectName("Browser");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(FBrowser);
    FBrowser->Navigate("about:blank");
}

TSuperWebBrowser::~TSuperWebBrowser() {
    DeletePageFile();
}

bool TSuperWebBrowser::Navigate(const std::string& address) {
    DeletePageFile();
    return FBrowser->Navigate(address);
}

bool TSuperWebBrowser::SetHtml(const std::string& text) {
    std::string page = TryDecodeText(text, TEncoding::Detect).value_or(text);
    const bool isArchive = IsMultipartDocument(page);
    if (isArchive) {
        page = WithCrLf(page);
    }
    const std::string fileName = NewTempFileName(isArchive ? ".mht" : ".htm");
    if (fileName.empty() || !WriteTextFile(fileName, page)) {
        return false;
    }
    DeletePageFile();
    FPageFile = fileName;
    return FBrowser->Navigate(FPageFile);
}

void TSuperWebBrowser::DeletePageFile() {
    if (!FPageFile.empty()) {
        DeleteFile(FPageFile);
        FPageFile.clear();
    }
}
