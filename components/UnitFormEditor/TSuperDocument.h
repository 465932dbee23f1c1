#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <QFrame>
#include <QImage>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "superform/TValueQuery.h"

/// A page document: a page of a given size in document units (millimetres unless the report says otherwise) that
/// holds positioned components, and the named values that they show. Its root is "SuperDocument" (docs/formats.md).
///
/// One is made for one print, on a hidden parent, and freed afterwards.
class TSuperDocument : public QFrame {
public:
    explicit TSuperDocument(QWidget* parent);
    ~TSuperDocument() override;

    /// An empty page document: A4 portrait, 210 by 297 units, without components.
    void NewDocument();

    /// An empty text gives a new document. What a damaged text held before the damage is kept.
    void LoadFromText(std::string_view text);

    const TXmlDoc& Document() const { return FDocument; }

    /// "Document\Pages\Page": its children are the components.
    TXmlDoc& Page() { return *FPage; }

    /// The page's size in document units; 0 when the document gives no number.
    int PageWidth() const { return FWidth; }
    int PageHeight() const { return FHeight; }
    int PageIndex() const { return FPageIndex; }

    /// Asked first for every resource. The report macros answer with what the form and its viewer know.
    TQueryValueEvent ResourceHandler;

    std::function<void()> OnPagesBound;
    std::function<void()> OnPageIndexChanged;
    std::function<void()> OnLoaded;

    /// The named value: first from the handler, then from "Resources" when the resource's "Group" is that very type.
    /// A picture of "Resources" is decoded once and kept for the rest of the document.
    TValueAnswer QueryResource(std::string_view name, std::string_view valueType);

    /// Prints the document on the print service, laid out over as many pages as it needs.
    void Print();

    /// Pictures decoded so far, by resource name.
    int CachedPictures() const { return static_cast<int>(FPictureCache.size()); }

private:
    void AfterLoad();

    TXmlDoc FDocument{"SuperDocument"};
    TXmlDoc* FPage = nullptr;
    int FWidth = 0;
    int FHeight = 0;
    int FPageIndex = 0;
    std::map<std::string, QImage, std::less<>> FPictureCache;
};
