#include "components/UnitThumb/TThumbList.h"

#include <algorithm>
#include <unordered_map>

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "components/UnitComponent/ComponentTexts.h"
#include "components/UnitThumb/FileAge.h"
#include "components/UnitThumb/TThumbItem.h"
#include "components/UnitThumb/ThumbCache.h"
#include "core/UnitImageCenter/Pictures.h"
#include "core/UnitUtils/Unicode.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Processes.h"
#include "platform/system/TAtomicFile.h"

using namespace std::chrono_literals;

namespace {

constexpr int Margin = 2;
constexpr int Step = TThumbItem::CellSize + 2;
constexpr int StripSize = 124;

std::string PreviewOf(const TXmlDoc& entry) {
    const TXmlDoc* preview = entry.TryFindChild("Preview");
    return preview ? preview->Text() : "";
}

void SetPreview(TXmlDoc& entry, std::string text) {
    TXmlDoc& preview = entry.ChildNamed("Preview");
    preview.SetEncType("length");
    preview.SetText(std::move(text));
}

/// A file that a user sees in the folder: no hidden one, and none whose name could lead elsewhere.
bool IsVisibleName(const std::string& name) {
    return !name.starts_with('.') && IsPlainFileName(name);
}

std::vector<std::string> VisibleFilesIn(const std::string& folder) {
    std::vector<std::string> names = FileNamesIn(folder);
    std::erase_if(names, [](const std::string& name) { return !IsVisibleName(name); });
    return names;
}

std::optional<std::string> ReadCacheFile(const std::string& path) {
    const TFileHandle file = TFileHandle::OpenToRead(path);
    return file && file.Size() <= MaxThumbCacheSize ? ReadFile(path) : std::nullopt;
}

}  // namespace

TThumbList::TThumbList(QWidget* parent)
    : QFrame(parent),
      FBox(new QScrollArea(this)),
      FCanvas(new QWidget),
      FBusyCaption(new QLabel(this)),
      FMakerTask("ThumbMaker", [this] { MakeNextThumb(); }, {.Delay = 10ms}) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);  // also under a dark theme
    setPalette(white);

    FBox->setObjectName("Box");
    FBox->setFrameShape(QFrame::StyledPanel);
    FBox->setWidget(FCanvas);
    FBox->viewport()->installEventFilter(this);
    FCanvas->setAutoFillBackground(true);
    FCanvas->setPalette(white);
    FBusyCaption->setObjectName("lblBusy");
    FBusyCaption->setAlignment(Qt::AlignCenter);
    FBusyCaption->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(FBox);
    layout->addWidget(FBusyCaption);
    SetLanguage(1);
}

TThumbList::~TThumbList() {
    FMakerTask.Stop();
    SaveCacheIfDirty();
}

void TThumbList::LoadFolder(const std::string& path) {
    const std::string folder = WithTrailingSlash(path);
    ShowBusy(true);
    Clear();
    FFolder = folder;
    FCachePath = folder + "thumbs.dat";
    LoadCache();
    AddFolderPictures();
    FBag.SortChildren(TDepth::Children, "");
    CheckAges();
    SaveCacheIfDirty();
    FNextIndex = 0;
    FMakerTask.Start();
    LayOut();
    ShowBusy(false);
}

/// A damaged cache counts as none: the folder's thumbnails are then made anew. An entry for a file that the folder
/// does not show, such as a hidden one, is dropped.
void TThumbList::LoadCache() {
    const std::optional<std::string> bytes = ReadCacheFile(FCachePath);
    for (TThumbCacheEntry& cached : ReadThumbCache(bytes.value_or("")).value_or(std::vector<TThumbCacheEntry>())) {
        if (!IsVisibleName(cached.Name)) {
            FDirty = true;
            continue;
        }
        TXmlDoc& entry = FBag.AddChild(std::move(cached.Name));
        entry.SetAttributeText("Age", std::move(cached.Age));
        if (!cached.Preview.empty()) {
            SetPreview(entry, std::move(cached.Preview));
        }
    }
}

/// A file that the cache knows is a picture already; the others are asked, which costs a process each. File names
/// differ in letter case here, so the bag's own look-up, which ignores it, is not used.
void TThumbList::AddFolderPictures() {
    std::unordered_map<std::string, TXmlDoc*> known;
    for (TXmlDoc& entry : FBag.Children()) {
        known.emplace(entry.Name(), &entry);
    }
    for (const std::string& name : VisibleFilesIn(FFolder)) {
        TXmlDoc* entry = known.contains(name) ? known[name] : nullptr;
        if (!entry && CanLoadPicture(FFolder + name)) {
            entry = &FBag.AddChild(name);
        }
        if (entry) {
            entry->SetAttributeText("Hint", name);
        }
    }
}

void TThumbList::CheckAges() {
    std::vector<const TXmlDoc*> gone;
    for (TXmlDoc& entry : FBag.Children()) {
        const std::string age = std::to_string(FileAge(FFolder + entry.Name()));
        if (age == "-1") {
            gone.push_back(&entry);
            continue;
        }
        if (entry.PeekAttributeText("Age") != age) {
            entry.SetAttributeText("Age", age);
            entry.DeleteChild("Preview");
            FDirty = true;
        }
        FItems.push_back(new TThumbItem(*this, FCanvas, entry));
    }
    for (const TXmlDoc* entry : gone) {
        FBag.DeleteNode(entry);
        FDirty = true;
    }
}

std::vector<std::string> TThumbList::GetSelectedFiles() const {
    std::vector<std::string> files;
    for (const TThumbItem* item : FItems) {
        if (item->IsSelected()) {
            files.push_back(FFolder + item->Entry().Name());
        }
    }
    return files;
}

void TThumbList::SetLanguage(int language) {
    FLanguage = language;
    FStringTable = ComponentTexts("SuperFormThumb", language);
    FBusyCaption->setText(ToQString(FStringTable.Get("load")));
}

void TThumbList::Clear() {
    FMakerTask.Stop();
    SaveCacheIfDirty();
    for (TThumbItem* item : FItems) {
        delete item;
    }
    FItems.clear();
    FBag.DeleteChildren();
    FDirty = false;
    FNextIndex = 0;
    LayOut();
}

void TThumbList::BeginUpdate() {
    ShowBusy(true);
}

void TThumbList::EndUpdate() {
    LayOut();
    ShowBusy(false);
}

void TThumbList::AddThumb(std::string_view hint, std::string_view thumbText, int tag) {
    AddThumbBitmap(hint, LoadBitmapFromText(thumbText), tag);
}

void TThumbList::AddThumbBitmap(std::string_view hint, std::optional<QImage> bitmap, int tag) {
    TXmlDoc& entry = FBag.AddChild("Thumb");
    entry.SetAttributeText("Hint", std::string(hint));
    auto* item = new TThumbItem(*this, FCanvas, entry, tag);
    item->SetBitmap(std::move(bitmap));
    item->show();
    FItems.push_back(item);
}

void TThumbList::SelectByTag(int tag) {
    for (TThumbItem* item : FItems) {
        item->SetSelected(item->Tag() == tag);
        if (item->IsSelected()) {
            FBox->ensureWidgetVisible(item, 0, 0);
        }
    }
}

void TThumbList::SetLayout(TThumbLayout layout) {
    FLayout = layout;
    LayOut();
}

void TThumbList::SetStripSize() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (FLayout == TThumbLayout::Columns) {
        setFixedHeight(StripSize);
    } else {
        setFixedWidth(StripSize);
    }
}

std::string TThumbList::MakeThumbText(std::string_view pictureText) {
    return ResizeEncodedPicture(pictureText, TThumbItem::MaxThumbSize, TThumbItem::MaxThumbSize, TEncoding::Detect)
        .value_or("");
}

/// A symbolic link in the cache's place is replaced, not followed: someone else may have put it into the folder.
bool TThumbList::SaveCache() {
    std::vector<TThumbCacheEntry> entries;
    for (const TXmlDoc& entry : FBag.Children()) {
        entries.push_back({entry.Name(), entry.PeekAttributeText("Age"), PreviewOf(entry)});
    }
    TAtomicFile file(FCachePath, TAtomicFile::Foreign);
    file.Write(WriteThumbCache(entries));
    return static_cast<bool>(file.Commit());
}

void TThumbList::SaveCacheIfDirty() {
    if (FDirty && !FCachePath.empty() && SaveCache()) {
        FDirty = false;
    }
}

void TThumbList::ItemClicked(TThumbItem& item, bool isDoubleClick) {
    if (!(FShiftAtMouseDown & (Qt::ControlModifier | Qt::ShiftModifier))) {
        for (TThumbItem* other : FItems) {
            other->SetSelected(false);
        }
    }
    item.SetSelected(!item.IsSelected());
    const std::string file = FFolder + item.Entry().Name();
    const bool opens = isDoubleClick && OpenOnDoubleClick;
    if (OnSelect) {
        OnSelect(*this, item.Tag());
    }
    if (opens) {
        ShellOpenDocument(file);
    }
}

bool TThumbList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FBox->viewport() && event->type() == QEvent::Resize) {
        LayOut();
    }
    return QFrame::eventFilter(watched, event);
}

/// One thumbnail a tick, from the cache where it has one, else from the picture. The cache is written after the last.
void TThumbList::MakeNextThumb() {
    const bool more = FNextIndex < FItems.size();
    FMakerTask.SetLoop(more);
    if (!more) {
        SaveCacheIfDirty();
        return;
    }
    TThumbItem& item = *FItems[FNextIndex++];
    TXmlDoc& entry = item.Entry();
    if (entry.HasChild("Preview")) {
        if (std::optional<QImage> bitmap = LoadBitmapFromText(PreviewOf(entry))) {
            item.SetBitmap(std::move(bitmap));
            return;
        }
        entry.DeleteChild("Preview");
    }
    const std::optional<QImage> picture = LoadBitmapFromFile(FFolder + entry.Name());
    if (!picture) {
        RemoveItem(--FNextIndex);
        FDirty = true;
        LayOut();
        return;
    }
    std::optional<QImage> thumbnail = FitBitmapInto(*picture, TThumbItem::MaxThumbSize, TThumbItem::MaxThumbSize);
    FDirty = true;
    if (const std::optional<std::string> text =
            thumbnail ? SaveBitmapToText(*thumbnail, TSaveFormat::Jpeg, 24) : std::nullopt) {
        SetPreview(entry, *text);
    }
    item.SetBitmap(std::move(thumbnail));
}

void TThumbList::RemoveItem(std::size_t index) {
    TThumbItem* item = FItems[index];
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(index));
    FBag.DeleteNode(&item->Entry());
    delete item;
}

void TThumbList::LayOut() {
    FBox->horizontalScrollBar()->setValue(0);
    FBox->verticalScrollBar()->setValue(0);
    const QSize client = FBox->viewport()->size();
    QPoint at(Margin, Margin);
    QSize extent(0, 0);
    for (TThumbItem* item : FItems) {
        item->move(at);
        item->show();
        extent =
            extent.expandedTo(QSize(at.x() + TThumbItem::CellSize + Margin, at.y() + TThumbItem::CellSize + Margin));
        if (FLayout == TThumbLayout::Rows) {
            at = client.width() < at.x() + 2 * Step ? QPoint(Margin, at.y() + Step) : at + QPoint(Step, 0);
        } else {
            at = client.height() < at.y() + 2 * Step ? QPoint(at.x() + Step, Margin) : at + QPoint(0, Step);
        }
    }
    FCanvas->resize(extent);
}

void TThumbList::ShowBusy(bool busy) {
    FBox->setVisible(!busy);
    FBusyCaption->setVisible(busy);
    if (busy && isVisible()) {
        repaint();
    }
}
