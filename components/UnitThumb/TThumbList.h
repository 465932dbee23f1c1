#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QFrame>
#include <QImage>

#include "core/UnitResourceCenter/TResourceStringTable.h"
#include "core/UnitTaskCenter/TTask.h"
#include "core/UnitXmlDoc/TXmlDoc.h"

class QLabel;
class QScrollArea;
class TThumbItem;

/// How the cells follow each other.
enum class TThumbLayout : std::uint8_t {
    Columns = 0,  ///< downwards, a new column where the box ends below
    Rows = 1,     ///< to the right, a new row where the box ends at the right
};

/// Pictures as a grid or strip of 100 by 100 cells, each with a thumbnail of at most 94 pixels.
///
/// It shows a folder's pictures (`LoadFolder`), whose thumbnails the task "ThumbMaker" makes one per tick and keeps in
/// the folder's cache file "thumbs.dat" for the next visit. Or its owner adds ready-made thumbnails with a tag each
/// (`AddThumb`), as a pager does with its pages.
///
/// The bag "ThumbBag" has one child per picture, named by its file name ("Thumb" for an added one), with the
/// attributes "Hint" and "Age" (the file's `FileAge`) and, once made, the child "Preview": the thumbnail as picture
/// text.
class TThumbList : public QFrame {
public:
    explicit TThumbList(QWidget* parent = nullptr);

    /// Writes the cache first when it is dirty.
    ~TThumbList() override;

    /// Shows the pictures of a folder: what the cache still has for them at once, the others as the task makes them.
    void LoadFolder(const std::string& path);

    /// The folder and name of each selected item, in their order.
    std::vector<std::string> GetSelectedFiles() const;

    /// 1 "pt", 2 "eg", 3 "sp", any other number the program's language.
    void SetLanguage(int language);
    int Language() const { return FLanguage; }

    /// Stops the task and removes every item, after writing the cache when it is dirty.
    void Clear();

    /// Shows the busy caption in place of the items until `EndUpdate`, which lays them out first.
    void BeginUpdate();
    void EndUpdate();

    /// An item that shows the thumbnail text, or nothing when it does not decode.
    void AddThumb(std::string_view hint, std::string_view thumbText, int tag);

    /// The same with the thumbnail already read, which an owner that rebuilds its items often keeps.
    void AddThumbBitmap(std::string_view hint, std::optional<QImage> bitmap, int tag);

    /// Selects the items of this tag alone, and scrolls each into view.
    void SelectByTag(int tag);

    TThumbLayout Layout() const { return FLayout; }
    void SetLayout(TThumbLayout layout);

    /// Fixes the list at 124 pixels, its box's frame included, high in columns or wide in rows: one cell across. The
    /// other side is freed.
    void SetStripSize();

    /// A thumbnail of a picture text for `AddThumb`: a JPEG of at most 94 by 94 pixels, as "hexbin2:/" text. Empty when
    /// the picture does not decode.
    static std::string MakeThumbText(std::string_view pictureText);

    /// Runs when an item is clicked, with its tag. It runs inside the item's mouse event, so a handler that would clear
    /// the list leaves that to a task.
    std::function<void(TThumbList& sender, int tag)> OnSelect;

    /// A double click also opens the picture with the desktop's program for it.
    bool OpenOnDoubleClick = false;

    /// With a slash at its end; empty before the first folder.
    const std::string& Folder() const { return FFolder; }
    const std::string& CachePath() const { return FCachePath; }
    const TXmlDoc& Bag() const { return FBag; }
    bool IsDirty() const { return FDirty; }
    const std::vector<TThumbItem*>& Items() const { return FItems; }
    const TTask& MakerTask() const { return FMakerTask; }

    /// Replaces the cache file with the bag, in one step. False when the folder cannot be written.
    bool SaveCache();
    void SaveCacheIfDirty();

    // For the items
    void NoteMousePress(Qt::KeyboardModifiers modifiers) { FShiftAtMouseDown = modifiers; }
    void ItemClicked(TThumbItem& item, bool isDoubleClick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadCache();
    void AddFolderPictures();
    void CheckAges();
    void MakeNextThumb();
    void RemoveItem(std::size_t index);
    void LayOut();
    void ShowBusy(bool busy);

    QScrollArea* FBox;
    QWidget* FCanvas;
    QLabel* FBusyCaption;
    TTask FMakerTask;
    TXmlDoc FBag{"ThumbBag"};
    std::vector<TThumbItem*> FItems;  ///< in the bag's order while a folder is shown
    bool FDirty = false;
    std::size_t FNextIndex = 0;
    TThumbLayout FLayout = TThumbLayout::Rows;
    int FLanguage = 1;
    TResourceStringTable FStringTable;
    Qt::KeyboardModifiers FShiftAtMouseDown;
    std::string FFolder;
    std::string FCachePath;
};
