// The commands around a picture box's picture: the tool bar, the menus, their texts, and the separate window.

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>

#include "components/FormPrintImage/PrintImage.h"
#include "components/UnitComponent/ComponentTexts.h"
#include "components/UnitPictavoBox/TImageControl.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/TNameValueList.h"
#include "core/UnitUtils/Unicode.h"
#include "superform/Attributes.h"
#include "superform/UserActions.h"
#include "widgets/UnitUtils/Forms.h"

namespace {

enum class TStyle { Button, Check, Grouped, Separator };

struct TButtonRow {
    const char* Name;
    int Image;
    int Hint;
    TStyle Style = TStyle::Button;
};

/// From left to right; the zoom levels stand in the middle.
constexpr TButtonRow ButtonsBeforeZoom[] = {
    {"cmdLoadImage", 0, 9},
    {"cmdLoadImageWithThumbs", 21, 106},
    {"cmdAcquireImage", 1, 2},
    {"cmdSelectSource", 2, 60},
    {nullptr, 0, 0, TStyle::Separator},
    {"cmdCutImage", 3, 61},
    {"cmdCopyImage", 4, 62},
    {"cmdPasteImage", 5, 63},
    {"cmdClearImage", 6, 64},
    {nullptr, 0, 0, TStyle::Separator},
    {"cmdRotateImage", 14, 91},
    {nullptr, 0, 0, TStyle::Separator},
    {"cmdEditImage", 7, 65},
    {"cmdConfigureEditor", 8, 51},
    {nullptr, 0, 0, TStyle::Separator},
    {"cmdEditImageProperties", 20, 92},
    {nullptr, 0, 0, TStyle::Separator},
};

constexpr TButtonRow ButtonsAfterZoom[] = {
    {nullptr, 0, 0, TStyle::Separator},
    {"cmdStretch", 11, 66, TStyle::Check},
    {nullptr, 0, 0, TStyle::Separator},
    {"cmdCrop", 16, 101, TStyle::Grouped},
    {"cmdCropFixed", 17, 77, TStyle::Grouped},
    {"cmdHandZoom", 18, 102, TStyle::Grouped},
    {"cmdHandScroll", 19, 103, TStyle::Grouped},
    {nullptr, 0, 0, TStyle::Separator},
    {"cmdPrintImage", 9, 22},
    {nullptr, 0, 0, TStyle::Separator},
    {"cmdNewWindow", 12, 71, TStyle::Check},
    {"cmdFullScreen", 10, 67, TStyle::Check},
};

struct TMenuRow {
    const char* Name;
    int Image;
    int Caption;
    bool Checkable = false;
};

constexpr TMenuRow ImageMenuRows[] = {
    {"mnuLoadImage", 0, 12},
    {"mnuLoadImageWithThumbs", 21, 105},
    {"mnuAcquireImage", 1, 15},
    {"mnuSelectSource", 2, 14},
    {nullptr, 0, 0},
    {"mnuCutImage", 3, 16},
    {"mnuCopyImage", 4, 17},
    {"mnuPasteImage", 5, 18},
    {"mnuClearImage", 6, 19},
    {nullptr, 0, 0},
    {"mnuRotateImage", 14, 91},
    {"mnuEditImageProperties", 20, 93},
    {nullptr, 0, 0},
    {"mnuEditImage", 7, 53},
    {"mnuConfigureEditor", 8, 50},
    {nullptr, 0, 0},
    {"mnuPrintImage", 9, 20},
    {nullptr, 0, 0},
    {"mnuZoom", 15, 44},
    {"mnuStretch", 11, 43, true},
    {nullptr, 0, 0},
    {"mnuCrop", 16, 101, true},
    {"mnuCropFixed", 17, 77, true},
    {"mnuHandZoom", 18, 102, true},
    {"mnuHandScroll", 19, 103, true},
    {nullptr, 0, 0},
    {"mnuNewWindow", 12, 74, true},
    {"mnuFullScreen", 10, 70, true},
    {nullptr, 0, 0},
    {"mnuToggleToolBar", 13, 68},
};

constexpr int ZoomLevels[] = {12, 25, 50, 66, 75, 100, 200, 400, 800};
constexpr int FirstZoomText = 117;
constexpr int ZoomOfHundred = 5;
constexpr int ZoomComboWidth = 50;
constexpr const char* ZoomTag = "Tag";

constexpr int ToolBarShownText = 68;
constexpr int ToolBarHiddenText = 69;
constexpr int WindowCaptionText = 72;
constexpr int ToggleToolBarHint = 104;
constexpr int WindowIcon = 12;

/// Which commands a picture, and the lock, allow.
enum class TNeeds { Picture, UnlockedPicture, Unlocked };

constexpr std::pair<const char*, TNeeds> CommandNeeds[] = {
    {"cmdPrintImage", TNeeds::Picture},
    {"cmdHandScroll", TNeeds::Picture},
    {"cmdHandZoom", TNeeds::Picture},
    {"cmdCopyImage", TNeeds::Picture},
    {"cmdStretch", TNeeds::Picture},
    {"cmdCropFixed", TNeeds::UnlockedPicture},
    {"cmdCrop", TNeeds::UnlockedPicture},
    {"cmdEditImageProperties", TNeeds::UnlockedPicture},
    {"cmdEditImage", TNeeds::UnlockedPicture},
    {"cmdRotateImage", TNeeds::UnlockedPicture},
    {"cmdClearImage", TNeeds::UnlockedPicture},
    {"cmdCutImage", TNeeds::UnlockedPicture},
    {"cmdPasteImage", TNeeds::Unlocked},
    {"cmdAcquireImage", TNeeds::Unlocked},
    {"cmdLoadImageWithThumbs", TNeeds::Unlocked},
    {"cmdLoadImage", TNeeds::Unlocked},
    {"cmdConfigureEditor", TNeeds::Unlocked},
    {"cmdSelectSource", TNeeds::Unlocked},
};

using TCommand = void (*)(TPictavoBox& box);

/// Names compare exactly; a command of the zoom menu is "Zoom" and its level.
constexpr std::pair<std::string_view, TCommand> Commands[] = {
    {"LoadImage", [](TPictavoBox& box) { box.LoadImage(false); }},
    {"LoadImageWithThumbs", [](TPictavoBox& box) { box.LoadImage(true); }},
    {"AcquireImage", [](TPictavoBox& box) { box.AcquireImage(false); }},
    {"SelectSource", [](TPictavoBox& box) { box.SelectSource(); }},
    {"CutImage", [](TPictavoBox& box) { box.CutImage(); }},
    {"CopyImage", [](TPictavoBox& box) { box.CopyImage(); }},
    {"PasteImage", [](TPictavoBox& box) { box.PasteImage(); }},
    {"ClearImage", [](TPictavoBox& box) { box.ClearImage(); }},
    {"EditImage", [](TPictavoBox& box) { box.EditImage(); }},
    {"PrintImage", [](TPictavoBox& box) { box.PrintImage(); }},
    {"FullScreen", [](TPictavoBox& box) { box.ShowInWindow(true); }},
    {"Stretch", [](TPictavoBox& box) { box.ToggleStretch(); }},
    {"NewWindow", [](TPictavoBox& box) { box.ShowInWindow(false); }},
    {"ConfigureEditor", [](TPictavoBox& box) { box.ConfigureEditor(); }},
    {"DoCrop", [](TPictavoBox& box) { box.DoCrop(); }},
    {"CloseToolBar", [](TPictavoBox& box) { box.SetToolBarVisible(false); }},
    {"ToggleToolBar", [](TPictavoBox& box) { box.SetToolBarVisible(!box.IsToolBarVisible()); }},
    {"RotateImage", [](TPictavoBox& box) { box.RotateImage(); }},
    {"EditImageProperties", [](TPictavoBox& box) { box.EditImageProperties(); }},
    {"HandScroll", [](TPictavoBox& box) { box.SetMouseMode(5); }},
    {"HandZoom", [](TPictavoBox& box) { box.SetMouseMode(4); }},
    {"CropFixed", [](TPictavoBox& box) { box.SetMouseMode(3); }},
    {"Crop", [](TPictavoBox& box) { box.SetMouseMode(2); }},
};

/// The layout of the widget's parent, or the part of it, that places the widget; none when none does.
QLayout* LayoutHolding(const QWidget& widget) {
    QLayout* top = widget.parentWidget() ? widget.parentWidget()->layout() : nullptr;
    if (!top || top->indexOf(&widget) >= 0) {
        return top && top->indexOf(&widget) >= 0 ? top : nullptr;
    }
    for (QLayout* part : top->findChildren<QLayout*>()) {
        if (part->indexOf(&widget) >= 0) {
            return part;
        }
    }
    return nullptr;
}

/// The geometry, parent and tool bar of a box that has gone into a window of its own. A box that its parent's layout
/// placed leaves a stand-in there, which keeps its place, alignment and stretch until it comes back.
struct TKeptPlace {
    QWidget* Parent;
    QRect Geometry;
    bool WasHidden;
    bool ToolBarShown;
    QPointer<QWidget> StandIn;

    TKeptPlace(QWidget& box, bool toolBarShown)
        : Parent(box.parentWidget()), Geometry(box.geometry()), WasHidden(box.isHidden()), ToolBarShown(toolBarShown) {
        if (QLayout* layout = LayoutHolding(box)) {
            StandIn = new QWidget(Parent);
            StandIn->setObjectName("pnlPictavoPlace");
            StandIn->setSizePolicy(box.sizePolicy());
            delete layout->replaceWidget(&box, StandIn, Qt::FindDirectChildrenOnly);
            StandIn->setVisible(!WasHidden);
        }
    }

    void Restore(QWidget& box) const {
        box.setParent(Parent);
        box.setGeometry(Geometry);
        if (StandIn) {
            if (QLayout* layout = LayoutHolding(*StandIn)) {
                delete layout->replaceWidget(StandIn, &box, Qt::FindDirectChildrenOnly);
            }
            delete StandIn.data();
        }
        box.setVisible(!WasHidden);
    }
};

/// The action by which the tool bar shows the control.
const QAction* ActionOf(const QToolBar& toolBar, const QWidget& control) {
    const QList<QAction*> actions = toolBar.actions();
    const auto found =
        std::ranges::find_if(actions, [&](QAction* a) { return toolBar.widgetForAction(a) == &control; });
    return found == actions.end() ? nullptr : *found;
}

}  // namespace

// Building

void TPictavoBox::BuildToolBar() {
    pnlToolBar = new QToolBar(this);
    pnlToolBar->setObjectName("pnlToolBar");
    pnlToolBar->setMovable(false);
    pnlToolBar->setIconSize(FImages.Size());
    pnlToolBar->installEventFilter(this);
    pnlToolBar->setMouseTracking(true);
    FMouseModeButtons = new QButtonGroup(this);
    const auto addRows = [this](std::span<const TButtonRow> rows) {
        for (const TButtonRow& row : rows) {
            if (row.Style == TStyle::Separator) {
                pnlToolBar->addSeparator();
                continue;
            }
            QToolButton* button = AddButton(row.Name, row.Image, row.Style != TStyle::Button);
            if (row.Style == TStyle::Grouped) {
                FMouseModeButtons->addButton(button);
            }
        }
    };
    addRows(ButtonsBeforeZoom);
    cboZoom = new QComboBox(pnlToolBar);
    cboZoom->setObjectName("cboZoom");
    cboZoom->setEditable(true);
    cboZoom->setInsertPolicy(QComboBox::NoInsert);
    cboZoom->setMinimumWidth(ZoomComboWidth);
    cboZoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const int level : ZoomLevels) {
        cboZoom->addItem(QString::number(level) + "%", level);
    }
    cboZoom->setCurrentIndex(ZoomOfHundred);
    cboZoom->lineEdit()->installEventFilter(this);
    connect(cboZoom, &QComboBox::activated, this, [this](int index) { RunUserAction([&] { ZoomComboClick(index); }); });
    pnlToolBar->addWidget(cboZoom);
    addRows(ButtonsAfterZoom);
    pnlToolBar->hide();

    cmdToggleToolBar = new QToolButton(this);
    cmdToggleToolBar->setObjectName("cmdToggleToolBar");
    cmdToggleToolBar->setGeometry(0, 0, 10, 10);
    cmdToggleToolBar->setFocusPolicy(Qt::NoFocus);
    cmdToggleToolBar->hide();
    connect(cmdToggleToolBar, &QToolButton::clicked, this, [this] { RunUserAction([this] { ToggleToolBar(); }); });
}

QToolButton* TPictavoBox::AddButton(const char* name, int image, bool checkable) {
    auto* button = new QToolButton(pnlToolBar);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(FImages.Icon(image));
    button->setProperty("Image", image);
    button->setCheckable(checkable);
    button->setMouseTracking(true);
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, button] { RunUserAction([&] { ExecuteCommand(*button); }); });
    pnlToolBar->addWidget(button);
    FButtons[name] = button;
    return button;
}

void TPictavoBox::BuildMenus() {
    FImageMenu = new QMenu(this);
    FImageMenu->setObjectName("ImageMenu");
    for (const TMenuRow& row : ImageMenuRows) {
        if (!row.Name) {
            FImageMenu->addSeparator();
            continue;
        }
        QAction* item = AddMenuItem(*FImageMenu, row.Name, row.Image);
        item->setCheckable(row.Checkable);
    }
    mnuZoom = new QMenu(FImageMenu);
    mnuZoom->setObjectName("mnuZoomLevels");
    MenuItem("mnuZoom")->setMenu(mnuZoom);
    for (const int level : ZoomLevels) {
        const std::string name = "mnuZoom" + std::to_string(level);
        AddMenuItem(*mnuZoom, name.c_str(), -1)->setProperty(ZoomTag, level);
    }
    connect(FImageMenu, &QMenu::aboutToShow, this, [this] { UpdateMenuStates(); });

    FCropMenu = new QMenu(this);
    FCropMenu->setObjectName("CropMenu");
    AddMenuItem(*FCropMenu, "mnuDoCrop", -1);
    AddMenuItem(*FCropMenu, "mnuCancelCrop", -1);
    connect(FCropMenu, &QMenu::aboutToHide, shpCropper, &QWidget::hide);  // its bounds stay for the crop
}

QAction* TPictavoBox::AddMenuItem(QMenu& menu, const char* name, int image) {
    QAction* item = menu.addAction(FImages.Icon(image), {});
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, [this, item] { RunUserAction([&] { ExecuteCommand(*item); }); });
    FMenuItems[name] = item;
    return item;
}

QToolButton* TPictavoBox::Button(std::string_view name) const {
    const auto found = FButtons.find(name);
    return found == FButtons.end() ? nullptr : found->second;
}

QAction* TPictavoBox::MenuItem(std::string_view name) const {
    const auto found = FMenuItems.find(name);
    return found == FMenuItems.end() ? nullptr : found->second;
}

// Texts

void TPictavoBox::SetLanguage(int language) {
    FLanguage = language;
    FTexts = ComponentTexts("SuperFormPicture", language);
    ApplyTexts();
}

std::string TPictavoBox::GetText(int number) const {
    return ReplaceAllIgnoringCase(FTexts.Get(ZeroPad(number, number > 999 ? 4 : 3)), "<CRLF>", "\r\n");
}

void TPictavoBox::ApplyTexts() {
    if (!pnlToolBar) {
        return;  // the constructor has not made them yet
    }
    for (int index = 0; index < cboZoom->count(); ++index) {
        cboZoom->setItemText(index, ToQString(GetText(FirstZoomText + index)));
    }
    SyncZoomCombo();
    for (std::span<const TButtonRow> rows :
         {std::span<const TButtonRow>(ButtonsBeforeZoom), std::span<const TButtonRow>(ButtonsAfterZoom)}) {
        for (const TButtonRow& row : rows) {
            if (QToolButton* button = row.Name ? Button(row.Name) : nullptr) {
                SetHint(*button, GetText(row.Hint));
                button->setText(ToQString(GetText(row.Hint)));
            }
        }
    }
    cboZoom->setToolTip(ToQString(GetText(45)));
    cboZoom->setAccessibleName(ToQString(GetText(45)));
    SetHint(*cmdToggleToolBar, GetText(ToggleToolBarHint));
    for (const TMenuRow& row : ImageMenuRows) {
        if (QAction* item = row.Name ? MenuItem(row.Name) : nullptr) {
            item->setText(ToQString(GetText(row.Caption)));
        }
    }
    for (int index = 0; index < static_cast<int>(std::size(ZoomLevels)); ++index) {
        MenuItem("mnuZoom" + std::to_string(ZoomLevels[index]))->setText(ToQString(GetText(FirstZoomText + index)));
    }
    MenuItem("mnuDoCrop")->setText(ToQString(GetText(73)));
    MenuItem("mnuCancelCrop")->setText(ToQString(GetText(31)));
}

// Commands

void TPictavoBox::ExecuteCommand(const QObject& sender) {
    if (IsEditing()) {
        StopEditing();
    }
    RunCommand(ToText(sender.objectName().mid(3)), sender);
}

void TPictavoBox::RunCommand(const std::string& command, const QObject& sender) {
    for (const auto& [name, run] : Commands) {
        if (name == command) {
            return run(*this);
        }
    }
    if (command.starts_with("Zoom")) {
        ApplyZoom(sender.property(ZoomTag).toInt());
    }
}

void TPictavoBox::UpdateControls() {
    if (!pnlToolBar) {
        return;
    }
    const int width = imgImage->width();
    for (const auto& [name, needs] : CommandNeeds) {
        const bool enabled = needs == TNeeds::Unlocked  ? !FLocked
                             : needs == TNeeds::Picture ? width > 0
                                                        : !FLocked && width >= 1;
        Button(name)->setEnabled(enabled);
    }
    cboZoom->setEnabled(width > 0);
}

/// A menu item takes the state of the button of its command.
void TPictavoBox::UpdateMenuStates() {
    for (const TMenuRow& row : ImageMenuRows) {
        QAction* item = row.Name ? MenuItem(row.Name) : nullptr;
        const QToolButton* button = item ? Button("cmd" + std::string(row.Name + 3)) : nullptr;
        if (button) {
            item->setEnabled(button->isEnabled());
            item->setChecked(button->isChecked());
        }
    }
    MenuItem("mnuStretch")->setChecked(FStretched);
    QToolButton* newWindow = Button("cmdNewWindow");
    const QAction* placed = ActionOf(*pnlToolBar, *newWindow);
    MenuItem("mnuNewWindow")->setVisible(placed && placed->isVisible() && newWindow->isEnabled());
    MenuItem("mnuZoom")->setEnabled(cboZoom->isEnabled());
    MenuItem("mnuToggleToolBar")
        ->setText(ToQString(GetText(IsToolBarVisible() ? ToolBarShownText : ToolBarHiddenText)));
}

void TPictavoBox::contextMenuEvent(QContextMenuEvent* event) {
    if (!FShowMenu) {
        event->ignore();
        return;
    }
    event->accept();
    FImageMenu->popup(event->globalPos());
}

// The zoom levels

void TPictavoBox::ZoomComboClick(int index) {
    if (index >= 0) {
        ApplyZoom(cboZoom->itemData(index).toInt());
    }
}

/// A typed zoom has no upper bound.
bool TPictavoBox::ZoomComboKeyPress() {
    std::string text = ToText(cboZoom->currentText());
    if (text.ends_with('%')) {
        text.pop_back();
    }
    if (const int zoom = ParseInteger(text).value_or(0); zoom > 0) {
        ApplyZoom(zoom);
    }
    return true;
}

void TPictavoBox::SyncZoomCombo() {
    if (!cboZoom) {
        return;
    }
    const QString text = QString::number(FZoom) + "%";
    const int index = cboZoom->findText(text, Qt::MatchExactly);
    if (index >= 0) {
        cboZoom->setCurrentIndex(index);
    }
    cboZoom->setEditText(text);
}

// The tool bar, while the mouse is over the box

void TPictavoBox::ShowToolBarOnMove() {
    if (FShowToolBar && pnlToolBar->isHidden()) {
        pnlToolBar->show();
    }
    FToolBarTask.Start();
}

/// The box's menus and the zoom list are windows of their own, but they belong to the box: while one is open, or the
/// pointer is over one, the tool bar stays.
void TPictavoBox::CheckToolBar() try {
    FToolBarTask.SetLoop(false);
    if (const std::optional<QPoint> cursor = GetCursorPosWhenUnlocked()) {
        if (Holds(QApplication::activePopupWidget()) || Holds(QApplication::widgetAt(*cursor))) {
            FToolBarTask.SetLoop(true);
            return;
        }
    }
    pnlToolBar->hide();
} catch (const std::exception&) {
    // checked again at the next movement
}

bool TPictavoBox::Holds(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget()) {
        if (widget == this) {
            return true;
        }
    }
    return false;
}

void TPictavoBox::ToggleToolBar() {
    ExecuteCommand(*cmdToggleToolBar);
}

void TPictavoBox::SetToolBarVisible(bool visible) {
    pnlToolBar->setVisible(visible);
}

bool TPictavoBox::IsToolBarVisible() const {
    return !pnlToolBar->isHidden();
}

void TPictavoBox::HideToolBarToggler() {
    cmdToggleToolBar->hide();
}

void TPictavoBox::ShowToolBarToggler() {
    cmdToggleToolBar->show();
    cmdToggleToolBar->raise();
}

void TPictavoBox::SetToolBarIcons(bool icons) {
    FToolBarIcons = icons;
    for (auto& [name, button] : FButtons) {
        button->setIcon(icons ? FImages.Icon(button->property("Image").toInt()) : QIcon());
        button->setToolButtonStyle(icons ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    }
}

QColor TPictavoBox::ToolBarColor() const {
    return pnlToolBar->palette().color(QPalette::Window);
}

void TPictavoBox::SetToolBarColor(const QColor& color) {
    pnlToolBar->setAutoFillBackground(true);
    ::SetBackColor(*pnlToolBar, color);
}

// The separate window

void TPictavoBox::ShowInWindow(bool fullScreen) try {
    if (FWindow) {
        FWindow->close();
        return;
    }
    const TKeptPlace kept(*this, IsToolBarVisible());
    QToolButton* newWindow = Button("cmdNewWindow");
    QToolButton* fullScreenButton = Button("cmdFullScreen");
    auto* frame = new QDialog(isWindow() ? nullptr : window());
    FWindow = frame;
    frame->setObjectName("frmPictavoWindow");
    frame->setWindowIcon(FImages.Icon(WindowIcon));
    if (fullScreen) {
        frame->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        newWindow->setEnabled(false);
        fullScreenButton->setChecked(true);
    } else {
        frame->setWindowTitle(ToQString(GetText(WindowCaptionText)));
        frame->setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowCloseButtonHint);
        newWindow->setChecked(true);
        fullScreenButton->setEnabled(false);
        const QRect desktop = screen()->availableGeometry();
        frame->resize(desktop.size() * 2 / 3);
        frame->move(desktop.center() - frame->rect().center());
    }
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins({});
    layout->addWidget(this);
    show();
    pnlToolBar->show();
    SyncZoomCombo();
    if (fullScreen) {
        frame->setWindowState(Qt::WindowFullScreen);
    }
    const QPointer<TPictavoBox> self(this);
    frame->exec();
    if (!self) {
        return;
    }
    layout->removeWidget(this);
    kept.Restore(*this);
    pnlToolBar->setVisible(kept.ToolBarShown);
    SyncZoomCombo();
    for (QToolButton* button : {newWindow, fullScreenButton}) {
        button->setEnabled(true);
        button->setChecked(false);
    }
    UpdateControls();
    delete frame;
} catch (const std::exception&) {
    // the box stays where it is
}

// Printing

bool TPictavoBox::PrintImage() {
    TNameValueList params;
    params.SetValue("Mode", "Default");
    if (OnQueryPrintInfo) {
        OnQueryPrintInfo(params);
    }
    bool printed = true;
    if (!params.Value("Mode").empty()) {
        try {
            ExecutePrintImage(*this, params, this);
        } catch (const std::exception&) {
            printed = false;  // the print dialog has told the user what went wrong
        }
    }
    if (params.Value("Mode") == "NotifyQueryInfo" && OnPrintRequest) {
        OnPrintRequest(params);
    }
    return printed;
}
