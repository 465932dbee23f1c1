#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolTip>

#include "components/UnitThumb/FileAge.h"
#include "components/UnitThumb/ThumbCache.h"
#include "core/TCoreRuntime.h"
#include "core/UnitImageCenter/Pictures.h"
#include "tests/components/UnitThumb/TThumbTest.h"
#include "tests/support/Pulses.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

/// While it lives, file permissions bind this process as they bind any user, also when it runs as root.
class TPermissionsBind {
public:
    TPermissionsBind() {
        syscall(SYS_capget, &FHeader, FSaved);
        __user_cap_data_struct bound[2] = {FSaved[0], FSaved[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            bound[0].effective &= ~(1U << capability);
        }
        syscall(SYS_capset, &FHeader, bound);
    }
    TPermissionsBind(const TPermissionsBind&) = delete;
    TPermissionsBind& operator=(const TPermissionsBind&) = delete;
    ~TPermissionsBind() { syscall(SYS_capset, &FHeader, FSaved); }

private:
    __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FSaved[2]{};
};

class ThumbList : public testing::Test {
protected:
    ThumbList() {
        UseComponentTexts("eg");
        Window.resize(340, 240);
        List->resize(Window.size());
        ShowAndWait(Window);
    }

    /// Lets the task make the thumbnails, one a tick.
    void MakeThumbs() {
        for (int tick = 0; tick < 500 && List->MakerTask().IsScheduled(); ++tick) {
            PulseFor(Clock, 20ms);
        }
        ASSERT_FALSE(List->MakerTask().IsScheduled());
    }

    void Visit(const std::string& folder = "photos") {
        List->LoadFolder(folder);
        MakeThumbs();
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const TThumbItem* item : List->Items()) {
            names.push_back(item->Entry().Name());
        }
        return names;
    }

    const TThumbItem& Item(const std::string& name) const {
        for (const TThumbItem* item : List->Items()) {
            if (item->Entry().Name() == name) {
                return *item;
            }
        }
        throw std::runtime_error("no item " + name);
    }

    QSize SizeOf(const std::string& name) const { return Item(name).Bitmap().value_or(QImage()).size(); }

    static std::vector<TThumbCacheEntry> Cached(const std::string& folder = "photos") {
        return ReadThumbCache(ReadFile(folder + "/thumbs.dat").value_or("")).value_or(std::vector<TThumbCacheEntry>());
    }

    static std::vector<std::string> CachedNames(const std::string& folder = "photos") {
        std::vector<std::string> names;
        for (const TThumbCacheEntry& entry : Cached(folder)) {
            names.push_back(entry.Name);
        }
        return names;
    }

    /// Three pictures and what is no picture: a text, a damaged JPEG, a hidden picture and a folder.
    static void MakeFolder() {
        MakePicture("photos/a.jpg", "470x310", "blue");
        MakePicture("photos/b.png", "50x80", "lime");
        MakePicture("photos/c.gif", "200x400", "red");
        MakePicture("photos/.hidden.png", "10x10", "red");
        MakePicture("photos/sub/d.png", "10x10", "red");
        ASSERT_TRUE(ReplaceFile("photos/notes.txt", "no picture"));
        ASSERT_TRUE(ReplaceFile("photos/broken.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(300, 'x')));
        for (const char* name : {"a.jpg", "b.png", "c.gif", "broken.jpg"}) {
            SetFileTime("photos/" + std::string(name), 1'600'000'000);
        }
    }

    TFakeClock Clock;
    TCoreRuntime Runtime;
    QWidget Window;
    TThumbList* List = new TThumbList(&Window);
};

TEST_F(ThumbList, ShowsAFoldersPicturesAndDropsWhatDoesNotLoad) {
    MakeFolder();
    List->LoadFolder("photos");
    EXPECT_EQ(List->Folder(), "photos/");
    EXPECT_EQ(List->CachePath(), "photos/thumbs.dat");
    EXPECT_THAT(Names(), ElementsAre("a.jpg", "b.png", "broken.jpg", "c.gif"));
    EXPECT_THAT(CachedNames(), ElementsAre("a.jpg", "b.png", "broken.jpg", "c.gif")) << "written before any thumbnail";
    EXPECT_EQ(Item("a.jpg").accessibleName(), "a.jpg");

    MakeThumbs();
    EXPECT_THAT(Names(), ElementsAre("a.jpg", "b.png", "c.gif"));
    EXPECT_EQ(SizeOf("a.jpg"), QSize(94, 62));
    EXPECT_EQ(SizeOf("b.png"), QSize(50, 80)) << "small enough already";
    EXPECT_EQ(SizeOf("c.gif"), QSize(47, 94));
    EXPECT_TRUE(IsNear(MiddleOf(Item("a.jpg")), Qt::blue));
    EXPECT_FALSE(List->IsDirty());

    const std::vector<TThumbCacheEntry> cached = Cached();
    ASSERT_EQ(cached.size(), 3U);
    for (const TThumbCacheEntry& entry : cached) {
        EXPECT_THAT(TryDecodeText(entry.Preview, TEncoding::HexBin2).value_or(""), StartsWith("\xFF\xD8\xFF"))
            << entry.Name << ": a JPEG";
        EXPECT_EQ(entry.Age, std::to_string(FileAge("photos/" + entry.Name)));
    }
    EXPECT_EQ(LoadBitmapFromText(cached[0].Preview).value_or(QImage()).size(), QSize(94, 62));
}

TEST_F(ThumbList, RevisitsAFolderFromItsCacheAndRemakesOnlyWhatHasChanged) {
    MakeFolder();
    Visit();
    const std::string firstCache = ReadFile("photos/thumbs.dat").value();

    // A new picture under an old time: the cache still has the old thumbnail, which shows that it was used.
    MakePicture("photos/a.jpg", "470x310", "yellow");
    SetFileTime("photos/a.jpg", 1'600'000'000);
    Visit();
    EXPECT_THAT(Names(), ElementsAre("a.jpg", "b.png", "c.gif"));
    EXPECT_TRUE(IsNear(MiddleOf(Item("a.jpg")), Qt::blue));
    EXPECT_EQ(ReadFile("photos/thumbs.dat"), firstCache) << "nothing to write";

    SetFileTime("photos/a.jpg", 1'700'000'000);
    std::filesystem::rename("photos/b.png", "photos/e.png");
    Visit();
    EXPECT_THAT(Names(), ElementsAre("a.jpg", "c.gif", "e.png"));
    EXPECT_TRUE(IsNear(MiddleOf(Item("a.jpg")), Qt::yellow));
    const std::vector<TThumbCacheEntry> before = ReadThumbCache(firstCache).value();
    const std::vector<TThumbCacheEntry> after = Cached();
    ASSERT_THAT(CachedNames(), ElementsAre("a.jpg", "c.gif", "e.png"));
    EXPECT_NE(after[0].Age, before[0].Age);
    EXPECT_NE(after[0].Preview, before[0].Preview);
    EXPECT_EQ(after[1], before[2]) << "c.gif untouched";
    EXPECT_EQ(after[2].Preview, before[1].Preview) << "the same picture under its new name";
}

TEST_F(ThumbList, WritesNoCacheForAFolderWithoutPicturesAndAnEmptyOneWhenTheyHaveGone) {
    ASSERT_TRUE(CreateFolders("texts") && ReplaceFile("texts/a.txt", "a"));
    Visit("texts");
    EXPECT_THAT(Names(), IsEmpty());
    EXPECT_FALSE(FileExists("texts/thumbs.dat"));

    MakePicture("gone/a.png", "20x20", "red");
    Visit("gone");
    EXPECT_THAT(CachedNames("gone"), ElementsAre("a.png"));
    std::filesystem::remove("gone/a.png");
    Visit("gone");
    EXPECT_THAT(Names(), IsEmpty());
    EXPECT_TRUE(FileExists("gone/thumbs.dat"));
    EXPECT_THAT(CachedNames("gone"), IsEmpty());
}

TEST_F(ThumbList, ShowsAReadOnlyFolderAndWritesItsCacheAtTheNextChance) {
    MakeFolder();
    std::filesystem::permissions("photos", std::filesystem::perms(0555));
    {
        const TPermissionsBind permissions;
        Visit();
        EXPECT_THAT(Names(), ElementsAre("a.jpg", "b.png", "c.gif"));
        EXPECT_TRUE(IsNear(MiddleOf(Item("c.gif")), Qt::red));
        EXPECT_FALSE(FileExists("photos/thumbs.dat"));
        EXPECT_FALSE(List->SaveCache());
        EXPECT_TRUE(List->IsDirty());
        EXPECT_THAT(FileNamesIn("photos"),
                    ElementsAre(".hidden.png", "a.jpg", "b.png", "broken.jpg", "c.gif", "notes.txt"))
            << "no draft left behind";
    }
    std::filesystem::permissions("photos", std::filesystem::perms(0755));
    List->Clear();
    EXPECT_FALSE(List->IsDirty());
    EXPECT_THAT(CachedNames(), ElementsAre("a.jpg", "b.png", "c.gif"));
}

TEST_F(ThumbList, KeepsTheOlderCacheWholeWhenTheNewOneCannotBeWritten) {
    MakeFolder();
    Visit();
    const std::string older = ReadFile("photos/thumbs.dat").value();
    std::filesystem::remove("photos/b.png");
    SetFileTime("photos/a.jpg", 1'700'000'000);
    const std::vector<std::string> files = FileNamesIn("photos");
    std::filesystem::permissions("photos", std::filesystem::perms(0555));
    {
        const TPermissionsBind permissions;
        Visit();
        EXPECT_THAT(Names(), ElementsAre("a.jpg", "c.gif"));
        EXPECT_TRUE(List->IsDirty());
        EXPECT_EQ(ReadFile("photos/thumbs.dat"), older);
        EXPECT_EQ(FileNamesIn("photos"), files) << "no draft left behind";
    }
    std::filesystem::permissions("photos", std::filesystem::perms(0755));
    List->Clear();
    EXPECT_THAT(CachedNames(), ElementsAre("a.jpg", "c.gif")) << "written at the next chance";
    EXPECT_EQ(Cached().at(0).Age, std::to_string(FileAge("photos/a.jpg")));
}

/// A cache that would show a.jpg red, were it read; the picture itself is blue.
std::vector<TThumbCacheEntry> RedCache() {
    MakePicture("red.png", "300x200", "red");
    const std::string red = TThumbList::MakeThumbText(EncodeString(ReadFile("red.png").value(), TEncoding::Detect));
    return {{"a.jpg", "", red}};
}

TEST_F(ThumbList, MakesTheThumbnailsAnewWhenTheCacheIsDamaged) {
    MakeFolder();
    std::vector<TThumbCacheEntry> red = RedCache();
    red[0].Age = std::to_string(FileAge("photos/a.jpg"));
    const std::string intact = WriteThumbCache(red);
    std::string withoutZero = intact;
    withoutZero.replace(0, 5, std::string("\x08\0\0\0", 4));
    std::string countOf2 = intact;
    countOf2[17] = 2;

    for (const auto& [name, cache, isRed] : std::vector<std::tuple<std::string, std::string, bool>>{
             {"intact, so used", intact, true},
             {"header without its zero byte", withoutZero, false},
             {"cut short", intact.substr(0, intact.size() - 1), false},
             {"a length past the end", countOf2 + std::string("\xFF\xFF\xFF\x7F", 4), false},
             {"then a name with a folder", WriteThumbCache({red[0], {"sub/d.png", "", ""}}), false},
             {"then a hidden picture", WriteThumbCache({red[0], {".hidden.png", red[0].Age, red[0].Preview}}), true},
             {"a preview that is no picture", WriteThumbCache({{"a.jpg", red[0].Age, "hexbin2:/00"}}), false}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ReplaceFile("photos/thumbs.dat", cache));
        Visit();
        EXPECT_THAT(Names(), ElementsAre("a.jpg", "b.png", "c.gif"));
        EXPECT_TRUE(IsNear(MiddleOf(Item("a.jpg")), isRed ? Qt::red : Qt::blue));
        EXPECT_THAT(CachedNames(), ElementsAre("a.jpg", "b.png", "c.gif")) << "written whole again";
        List->Clear();
    }
}

TEST_F(ThumbList, NeitherReadsNorWritesOutsideItsFolder) {
    MakeFolder();
    MakePicture("outside.png", "20x20", "red");
    ASSERT_TRUE(ReplaceFile("photos/thumbs.dat", WriteThumbCache({{"../outside.png", "", ""}})));
    Visit();
    EXPECT_THAT(Names(), ElementsAre("a.jpg", "b.png", "c.gif"));

    ASSERT_TRUE(ReplaceFile("precious.txt", "keep me"));
    std::filesystem::remove("photos/thumbs.dat");
    std::filesystem::create_symlink(std::filesystem::absolute("precious.txt"), "photos/thumbs.dat");
    SetFileTime("photos/a.jpg", 1'700'000'000);
    Visit();
    EXPECT_EQ(ReadFile("precious.txt"), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink("photos/thumbs.dat"));
    EXPECT_THAT(CachedNames(), ElementsAre("a.jpg", "b.png", "c.gif"));
}

TEST_F(ThumbList, ShowsANameThatIsNotUtf8AsWindows1252AndHandsItBackAsItIs) {
    const std::string folder = "f\xF3tos";
    const std::string name = "caf\xE9.png";
    MakePicture("red.png", "40x40", "red");
    std::filesystem::create_directory(folder);
    std::filesystem::rename("red.png", folder + "/" + name);
    Visit(folder);
    ASSERT_THAT(Names(), ElementsAre(name));
    TThumbItem& item = const_cast<TThumbItem&>(Item(name));
    EXPECT_EQ(item.accessibleName().toStdString(), "caf\xC3\xA9.png");
    QHelpEvent hover(QEvent::ToolTip, {50, 50}, item.mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(&item, &hover);
    EXPECT_EQ(QToolTip::text().toStdString(), "caf\xC3\xA9.png");
    QTest::mouseClick(&item, Qt::LeftButton, {}, {50, 50});
    EXPECT_THAT(List->GetSelectedFiles(), ElementsAre(folder + "/" + name));
    EXPECT_THAT(CachedNames(folder), ElementsAre(name));
}

TEST_F(ThumbList, SelectsOneItemByAClickAndTogglesMoreWithControlOrShift) {
    MakeFolder();
    Visit();
    std::vector<int> tags;
    List->OnSelect = [&](TThumbList& sender, int tag) {
        EXPECT_EQ(&sender, List);
        tags.push_back(tag);
    };
    const auto click = [&](const char* name, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(const_cast<TThumbItem*>(&Item(name)), Qt::LeftButton, keys, {50, 50});
    };
    const auto selected = [&] {
        std::vector<std::string> names;
        for (const std::string& file : List->GetSelectedFiles()) {
            names.push_back(file);
        }
        return names;
    };
    click("a.jpg");
    click("c.gif", Qt::ControlModifier);
    EXPECT_THAT(selected(), ElementsAre("photos/a.jpg", "photos/c.gif"));
    click("a.jpg", Qt::ShiftModifier);
    EXPECT_THAT(selected(), ElementsAre("photos/c.gif"));
    click("b.png");
    click("b.png");
    EXPECT_THAT(selected(), ElementsAre("photos/b.png")) << "a plain click leaves exactly that one";
    EXPECT_EQ(tags, std::vector<int>(5, 0));

    const QImage painted = const_cast<TThumbItem&>(Item("b.png")).grab().toImage();
    EXPECT_NE(painted.pixel(99, 99), QColor(Qt::white).rgb()) << "the selected item has a frame";
    EXPECT_EQ(const_cast<TThumbItem&>(Item("a.jpg")).grab().toImage().pixel(99, 99), QColor(Qt::white).rgb());
}

TEST_F(ThumbList, OpensAPictureOnADoubleClickWhenAsked) {
    MakeFolder();
    ASSERT_TRUE(CreateFolders("bin") && ReplaceFile("bin/xdg-open", "#!/bin/sh\necho \"$1\" >>\"$HOME/opened\"\n"));
    std::filesystem::permissions("bin/xdg-open", std::filesystem::perms::owner_all);
    qputenv("PATH", qgetenv("HOME") + "/bin:" + qgetenv("PATH"));
    Visit();
    for (const bool opens : {false, true}) {
        List->OpenOnDoubleClick = opens;
        QTest::mouseDClick(const_cast<TThumbItem*>(&Item("c.gif")), Qt::LeftButton, {}, {50, 50});
        EXPECT_THAT(List->GetSelectedFiles(), ElementsAre("photos/c.gif"));
    }
    const std::string opened = std::filesystem::absolute("photos/c.gif").string() + "\n";
    EXPECT_TRUE(WaitUntil([&] { return ReadFile("opened") == opened; }));
}

TEST_F(ThumbList, LaysOutRowsOrColumnsAndServesAPagerStrip) {
    MakePicture("page.png", "470x350", "red");
    const std::string page = EncodeString(ReadFile("page.png").value(), TEncoding::Detect);
    const std::string thumb = TThumbList::MakeThumbText(page);
    EXPECT_EQ(LoadBitmapFromText(thumb).value_or(QImage()).size(), QSize(94, 70));
    EXPECT_EQ(TThumbList::MakeThumbText("hexbin2:/00"), "");

    List->SetLanguage(2);
    List->BeginUpdate();
    const QLabel& busy = Control<QLabel>(*List, "lblBusy");
    EXPECT_TRUE(busy.isVisible());
    EXPECT_EQ(busy.text(), "Loading the thumbnails...");
    for (int tag = 0; tag < 5; ++tag) {
        List->AddThumb("Page " + std::to_string(tag + 1), tag == 3 ? "no picture" : thumb, tag);
    }
    List->EndUpdate();
    EXPECT_FALSE(busy.isVisible());
    ASSERT_EQ(List->Items().size(), 5U);
    EXPECT_EQ(List->Items()[3]->Bitmap(), std::nullopt);
    EXPECT_EQ(List->Items()[2]->Entry().Name(), "Thumb");
    EXPECT_EQ(List->Items()[2]->accessibleName(), "Page 3");

    const auto positions = [&] {
        std::vector<QPoint> points;
        for (const TThumbItem* item : List->Items()) {
            points.push_back(item->pos());
        }
        return points;
    };
    const int client = Control<QScrollArea>(*List, "Box").viewport()->width();
    ASSERT_GE(client, 306);
    ASSERT_LT(client, 408);
    EXPECT_THAT(positions(),
                ElementsAre(QPoint(2, 2), QPoint(104, 2), QPoint(206, 2), QPoint(2, 104), QPoint(104, 104)));
    List->SetLayout(TThumbLayout::Columns);
    EXPECT_THAT(positions(),
                ElementsAre(QPoint(2, 2), QPoint(2, 104), QPoint(104, 2), QPoint(104, 104), QPoint(206, 2)));

    const int strip = 124;
    List->SetLayout(TThumbLayout::Rows);
    List->SetStripSize();
    EXPECT_EQ(List->minimumWidth(), strip);
    EXPECT_EQ(List->maximumWidth(), strip);
    List->SetLayout(TThumbLayout::Columns);
    List->SetStripSize();
    EXPECT_EQ(List->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(List->height(), strip);
    EXPECT_EQ(Control<QScrollArea>(*List, "Box").height(), strip) << "the box fills the list";
    List->SelectByTag(4);
    EXPECT_THAT(List->GetSelectedFiles(), ElementsAre("Thumb"));
    EXPECT_TRUE(List->Items()[4]->IsSelected());
    EXPECT_FALSE(List->Items()[0]->IsSelected());
    EXPECT_TRUE(List->Items()[4]->visibleRegion().boundingRect().width() == 100) << "scrolled into view";
    EXPECT_EQ(List->Items()[4]->visibleRegion().boundingRect().height(), 100) << "the strip holds a whole cell";

    List->Clear();
    EXPECT_THAT(List->Items(), IsEmpty());
    EXPECT_EQ(List->Bag().ChildCount(), 0);
}

}  // namespace
