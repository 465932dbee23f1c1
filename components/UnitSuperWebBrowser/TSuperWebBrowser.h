#pragma once

#include <string>
#include <string_view>

#include <QFrame>

class TElementTypes;
class TWebBrowser;

/// The web box of a form: shows an address, or a page given as text, which it writes to a temporary file of its own
/// first: as HTML, or as a web archive when the text is a MIME multipart document. It keeps only the file that it
/// shows, and deletes that one too when it ends.
class TSuperWebBrowser : public QFrame {
public:
    explicit TSuperWebBrowser(QWidget* parent = nullptr);
    ~TSuperWebBrowser() override;

    /// False when the browser cannot show it.
    bool Navigate(const std::string& address);

    /// The text may be encoded (code 0); one that does not decode is taken as it is.
    bool SetHtml(const std::string& text);

    /// The file of the page given as text; empty while none is shown.
    const std::string& PageFile() const { return FPageFile; }

    TWebBrowser& Browser() const { return *FBrowser; }

private:
    void DeletePageFile();

    TWebBrowser* FBrowser;
    std::string FPageFile;
};

/// True for a text whose headers, before its first empty line, say that it is a MIME multipart document.
bool IsMultipartDocument(std::string_view text);

/// The element "WebBrowser".
void RegisterWebBrowserElement(TElementTypes& types);
