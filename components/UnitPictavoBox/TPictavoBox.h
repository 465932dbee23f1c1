#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QPointer>

#include "components/FormPrintImage/TPrintablePicture.h"
#include "components/UnitPictavoBox/PictureValue.h"
#include "core/UnitFreeImage/TFreeBitmap.h"
#include "core/UnitResourceCenter/TImageList.h"
#include "core/UnitResourceCenter/TResourceStringTable.h"
#include "core/UnitTaskCenter/TTask.h"
#include "platform/system/Processes.h"
#include "platform/system/TProcessWide.h"
#include "superform/TValueQuery.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QMenu;
class QScrollArea;
class QToolBar;
class QToolButton;
class TNameValueList;
class TImageControl;
class TXmlDoc;

/// What changed a picture box's picture; each change passes one to the box's `OnChangeReason`.
enum class TPictureChangeReason {
    Clear = 0,
    Load = 1,
    Paste = 2,
    Crop = 3,
    Editor = 4,
    Scan = 5,
    Value = 6,
    Rotate = 9,
    Properties = 10,
    Zoom = 11,
};

/// What a left-button drag over the picture does.
enum class TMouseMode : std::uint8_t { None = 0, Drawing = 1, Crop = 2, CropFixed = 3, HandZoom = 4, HandScroll = 5 };

/// The format that a new picture is stored in, in every box of the program: the type of the value last read or written
/// by any box. A TSuperFormComponents holds it.
class TPictavoDefaults : public TProcessWide<TPictavoDefaults> {
public:
    TPictureType DefaultPictureType = TPictureType::Jpg;
};

/// The element "PictureBox" of forms: one raster picture in a scrolling area, which the user loads, scans, pastes,
/// crops, rotates, zooms, edits in another program and prints. Its value is a picture value (docs/formats.md).
///
/// A picture that came in through a value and has only been looked at goes out again with the very same text. Every
/// other change writes the picture anew, in the box's `PictureType`. Needs a TSuperFormComponents.
class TPictavoBox : public QFrame, public TPrintablePicture {
public:
    explicit TPictavoBox(QWidget* parent = nullptr);
    ~TPictavoBox() override;

    // Events; the viewer binds only `OnChange`, a pager page all of them.

    /// A change of the picture or its settings, but neither one that a value brought nor one in a locked box.
    std::function<void()> OnChange;
    /// Every change, also a zoom, and whatever the box's state.
    std::function<void(TPictureChangeReason reason)> OnChangeReason;
    std::function<void(TNameValueList& params)> OnQueryPrintInfo;
    std::function<void(TNameValueList& params)> OnPrintRequest;
    /// Makes the open dialogs let the user choose several pictures, which then go here instead of into the box.
    std::function<void(const std::vector<std::string>& files)> OnFilesChosen;
    /// Takes the place of the box's own scan.
    std::function<void()> OnScanRequest;
    /// Turns mouse mode 1 into drawing: a rectangle that the user drags out, in the picture's displayed pixels.
    std::function<void(const QRect& rect)> OnObjectDrawn;
    /// A left click on the picture that moved nothing.
    std::function<void()> OnClick;

    // The value

    /// Reports no change through `OnChange`. A text that is not a picture value is taken as a bare encoded picture.
    void SetValue(std::string_view text);
    std::string GetValue();

    /// Answers the picture to a query for a "Picture", whatever its name.
    TValueAnswer QueryValue(const TValueQuery& query) const;

    /// The bytes of a picture file, as a form's "Default" gives them.
    void LoadFromStream(std::string_view bytes, int zoom = 100);

    // State

    const QImage& Picture() const { return FPicture; }
    bool HasImage() const { return !FPicture.isNull(); }
    TPictureType PictureType() const { return FPictureType; }
    /// The stored format of the values to come; a picture that came in through a value is then written anew.
    void SetPictureType(TPictureType type);
    TResolution Dpi() const { return {FDpiX, FDpiY}; }
    bool DpiApply() const { return FDpiApply; }

    /// A locked box still shows, zooms, stretches, scrolls, copies and prints its picture.
    bool Locked() const { return FLocked; }
    void SetLocked(bool locked);

    int Zoom() const override { return FZoom; }
    void SetZoom(int percent) { ApplyZoom(percent); }

    /// True while the picture fills the scrolling area, whatever its proportions.
    bool Stretch() const { return FStretched; }
    void SetStretch(bool stretch);

    /// The context menus, and the selections that lead to the crop menu.
    bool ShowMenu() const { return FShowMenu; }
    void SetShowMenu(bool show) { FShowMenu = show; }
    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    bool ScrollBars() const;
    void SetScrollBars(bool show);
    bool InnerBorderStyle() const;
    void SetInnerBorderStyle(bool border);

    TMouseMode MouseMode() const { return FMouseMode; }

    /// The picture as it is shown, in the scrolling area.
    QWidget& ImageControl() const;
    QSize ImageSize() const;

    // For the print dialog

    bool CopyToBitmap(QImage& bitmap) const override;
    bool GetPrintDpi(int& x, int& y) const override;
    int Language() const override { return FLanguage; }
    QIcon DialogIcon() const override;

    // For a pager

    bool LoadFromFile(const std::string& fileName, TPictureChangeReason reason);
    /// A load, paste or scan takes the resolution that the picture routines noted for the picture that they read or
    /// made last: the caller has just read this one with them, as a capture does.
    bool AssignBitmap(const QImage& bitmap, TPictureChangeReason reason);
    /// With the resolution of this picture; none (0) when it is unknown.
    bool AssignBitmap(const QImage& bitmap, TPictureChangeReason reason, TResolution dpi);

    /// Draws one object of a presentation, whose "Left", "Top", "Width" and "Height" are displayed pixels, onto the
    /// picture; it does not enter the value.
    void DrawMarks(const TXmlDoc& node);

    // What the commands and macros do

    void LoadImage(bool withThumbs);
    bool AcquireImage(bool force);
    void SelectSource();
    void CutImage();
    void CopyImage();
    void PasteImage();
    void ClearImage();
    void RotateImage();
    void DoCrop();
    void ApplyZoom(int percent);
    void ToggleStretch();
    void SetMouseMode(int mode);
    void EditImageProperties();
    void ChooseStoredFormat();
    /// False when printing failed, which the print dialog has told the user.
    bool PrintImage();

    // The shell around the picture

    /// 1 "pt", 2 "eg", 3 "sp", any other number the program's language. Labels the tool bar and the menus.
    void SetLanguage(int language);

    /// The text of that number in the table "SuperFormPicture"; empty when there is none.
    std::string GetText(int number) const;

    /// Whether moving the mouse over the box shows the tool bar.
    bool ToolBar() const { return FShowToolBar; }
    void SetToolBar(bool show) { FShowToolBar = show; }
    bool ToolBarIcons() const { return FToolBarIcons; }
    void SetToolBarIcons(bool icons);
    QColor ToolBarColor() const;
    void SetToolBarColor(const QColor& color);
    void SetToolBarVisible(bool visible);
    bool IsToolBarVisible() const;
    void HideToolBarToggler();
    void ShowToolBarToggler();

    /// Runs the command that the control's name, after its three-letter prefix, names. Any command ends an edit in
    /// the external editor first.
    void ExecuteCommand(const QObject& sender);

    /// Enables the commands that the picture and the lock allow.
    void UpdateControls();

    /// Hands the picture to the external editor, and takes it back each time the editor saves it.
    void EditImage();
    /// Lets the user choose the external editor.
    void ConfigureEditor();
    bool IsEditing() const;
    void StopEditing();
    /// The file that the editor works on; empty while no edit runs.
    const std::string& EditorFile() const { return FEditorFile; }

    /// Shows the box in a window of its own until that is closed; the same call again closes it.
    void ShowInWindow(bool fullScreen);
    void FullScreen() { ShowInWindow(true); }
    QDialog* SeparateWindow() const { return FWindow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // TPictavoBox.cpp
    void BuildScrollArea();
    void LoadImageText(const std::string& imageText, int zoom);
    /// A load, paste or scan takes the resolution given, which is that of the very picture or none.
    void ImageChanged(TPictureChangeReason reason, int zoom, TResolution dpi = {});
    void ResetValueState(TPictureChangeReason reason, int zoom, TResolution dpi);
    void SetImageSize(QSize size);
    void CenterImage(bool force);
    void TakeFixedCropSize();
    std::string ImageText();

    // PictureOperations.cpp
    void SetPicture(QImage picture);
    QImage CropOfDisplayed(const QRect& selection) const;
    void CenterOnRect(const QRect& displayed);

    // MouseModes.cpp
    bool HandleImageMouse(QEvent* event);
    void PressOnImage(QPoint point, Qt::KeyboardModifiers modifiers);
    void MoveOnImage(QPoint point);
    void ReleaseOnImage(QPoint point, QPoint globalPoint);
    void HandZoom(QPoint point, bool zoomOut);
    void HandScroll(QPoint point);
    void Select(QPoint point);
    void ScrollBy(int dx, int dy);
    void UpdateMouseCursor();

    // ToolBar.cpp
    void BuildToolBar();
    void BuildMenus();
    QToolButton* Button(std::string_view name) const;
    QAction* MenuItem(std::string_view name) const;
    QToolButton* AddButton(const char* name, int image, bool checkable = false);
    QAction* AddMenuItem(QMenu& menu, const char* name, int image);
    void ApplyTexts();
    void UpdateMenuStates();
    void ZoomComboClick(int index);
    bool ZoomComboKeyPress();
    void SyncZoomCombo();
    void ShowToolBarOnMove();
    void CheckToolBar();
    /// The box itself, or anything inside it, also in a window of its own such as a menu.
    bool Holds(const QWidget* widget) const;
    void ToggleToolBar();
    void RunCommand(const std::string& command, const QObject& sender);

    // ExternalEditor.cpp
    void PollEditor();

    // The picture and its value
    QImage FPicture;
    int FZoom = 100;
    TPictureType FPictureType = TPictureType::Jpg;
    int FDpiX = 0;
    int FDpiY = 0;
    bool FDpiApply = false;
    std::string FKeptImageText;
    std::string FLastGoodImageText;  ///< the value's image as last written or read, for when writing anew fails
    int FChangeDepth = 0;
    bool FLocked = false;

    // The view
    QScrollArea* pnlScrollBox = nullptr;
    TImageControl* imgImage = nullptr;  ///< the scrolling area's content: the picture at its displayed size
    QWidget* shpCropper = nullptr;
    bool FStretched = false;
    bool FShowMenu = true;

    // The mouse
    TMouseMode FMouseMode = TMouseMode::HandScroll;
    bool FDrawing = false;
    TMouseMode FModeBeforeDrawing = TMouseMode::None;
    int FZoomStep = 0;
    bool FDragging = false;
    bool FMoved = false;
    QPoint FAnchor;
    QSize FFixedCropSize;

    // The shell
    int FLanguage = 1;
    TResourceStringTable FTexts;
    TImageList FImages;
    bool FShowToolBar = true;
    bool FToolBarIcons = true;
    QToolBar* pnlToolBar = nullptr;
    QComboBox* cboZoom = nullptr;
    QButtonGroup* FMouseModeButtons = nullptr;
    QToolButton* cmdToggleToolBar = nullptr;
    QMenu* FImageMenu = nullptr;
    QMenu* FCropMenu = nullptr;
    QMenu* mnuZoom = nullptr;
    std::map<std::string, QToolButton*, std::less<>> FButtons;
    std::map<std::string, QAction*, std::less<>> FMenuItems;
    QPointer<QDialog> FWindow;

    // The external editor
    std::string FEditorFile;
    std::optional<TProcess> FEditorProcess;
    std::filesystem::file_time_type FEditorFileAge;
    TTask FEditingTask;
    TTask FToolBarTask;
};
