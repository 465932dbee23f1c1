// The box, its value and its view. PictureOperations.cpp holds what changes the picture, MouseModes.cpp the mouse,
// ToolBar.cpp the commands around it, ExternalEditor.cpp the other program.

#include "components/UnitPictavoBox/TPictavoBox.h"

#include <algorithm>

#include <QBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include "components/UnitPictavoBox/MulDiv.h"
#include "components/UnitPictavoBox/TImageControl.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "superform/Attributes.h"

namespace {

using namespace std::chrono_literals;

/// A zoom has no upper bound; what a widget cannot be is cut to what it can.
int DisplayedLength(int length, int percent) {
    return static_cast<int>(std::clamp<std::int64_t>(MulDiv(length, percent, 100), 0, QWIDGETSIZE_MAX));
}

bool ResetsValue(TPictureChangeReason reason) {
    using enum TPictureChangeReason;
    return reason == Clear || reason == Load || reason == Paste || reason == Scan || reason == Value;
}

bool TakesResolution(TPictureChangeReason reason) {
    using enum TPictureChangeReason;
    return reason == Load || reason == Paste || reason == Scan;
}

TPictureType& DefaultPictureType() {
    return TPictavoDefaults::Instance().DefaultPictureType;
}

}  // namespace

TPictavoBox::TPictavoBox(QWidget* parent)
    : QFrame(parent),
      FEditingTask("PictavoEditing", [this] { PollEditor(); }, {.Delay = 250ms}),
      FToolBarTask("PictavoToolbar", [this] { CheckToolBar(); }, {.Delay = 1000ms, .Loop = true}) {
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    SetLanguage(1);
    FImages = ResourceCenter().CreateImageList(
        {"SuperFormPictureOpen",       "SuperFormPictureScan",         "SuperFormPictureScanSelect",
         "SuperFormPictureCut",        "SuperFormPictureCopy",         "SuperFormPicturePaste",
         "SuperFormPictureErase",      "SuperFormPictureEdit",         "SuperFormPictureEditorSelect",
         "SuperFormPicturePrint",      "SuperFormPictureFullScreen",   "SuperFormPictureStretch",
         "SuperFormPictureWindow",     "SuperFormPictureCloseToolbar", "SuperFormPictureRotate",
         "SuperFormPictureZoom",       "SuperFormPictureCrop",         "SuperFormPictureCropFixed",
         "SuperFormPictureZoomManual", "SuperFormPictureHand",         "SuperFormPictureInfo",
         "SuperFormPictureBrowse"});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    BuildToolBar();
    BuildScrollArea();
    layout->addWidget(pnlToolBar);
    layout->addWidget(pnlScrollBox, 1);
    FToolBarTask.Start();
    BuildMenus();
    SetMouseMode(5);
    ClearImage();
    ApplyTexts();
}

TPictavoBox::~TPictavoBox() {
    StopEditing();
}

void TPictavoBox::BuildScrollArea() {
    pnlScrollBox = new QScrollArea(this);
    pnlScrollBox->setObjectName("pnlScrollBox");
    pnlScrollBox->setAlignment(Qt::AlignCenter);
    pnlScrollBox->setWidgetResizable(false);
    pnlScrollBox->setMouseTracking(true);
    pnlScrollBox->viewport()->setMouseTracking(true);
    imgImage = new TImageControl(FPicture);
    imgImage->setObjectName("imgImage");
    imgImage->setMouseTracking(true);
    imgImage->resize(0, 0);
    pnlScrollBox->setWidget(imgImage);
    shpCropper = new TSelectionShape(imgImage);
    shpCropper->setObjectName("shpCropper");
    shpCropper->hide();
    for (QObject* watched : {static_cast<QObject*>(pnlScrollBox), static_cast<QObject*>(pnlScrollBox->viewport()),
                             static_cast<QObject*>(imgImage)}) {
        watched->installEventFilter(this);
    }
}

QWidget& TPictavoBox::ImageControl() const {
    return *imgImage;
}

QSize TPictavoBox::ImageSize() const {
    return imgImage->size();
}

// The value

void TPictavoBox::SetValue(std::string_view text) {
    const QPointer<TPictavoBox> self(this);
    ++FChangeDepth;
    if (!IsPictureValue(text)) {
        LoadImageText(std::string(text), 100);
        FPictureType = TPictureType::Jpg;
        FDpiApply = false;
        FDpiX = FDpiY = 0;
    } else {
        const TPictureValue value = ReadPictureValue(text);
        LoadImageText(value.Image, value.Zoom);
        FDpiX = value.DpiX;
        FDpiY = value.DpiY;
        FDpiApply = value.DpiApply;
        FPictureType = value.Type;
        DefaultPictureType() = FPictureType;
    }
    if (self) {
        --FChangeDepth;
    }
}

/// A text that does not decode is kept all the same, so that the value loses nothing while the box stays empty.
void TPictavoBox::LoadImageText(const std::string& imageText, int zoom) {
    std::optional<QImage> bitmap = LoadBitmapFromText(imageText);
    if (bitmap) {
        FPicture = std::move(*bitmap);
        ImageChanged(TPictureChangeReason::Value, zoom);
    } else {
        ClearImage();
    }
    FKeptImageText = imageText;
    FLastGoodImageText = imageText;
}

std::string TPictavoBox::GetValue() {
    const std::string image = ImageText();
    DefaultPictureType() = FPictureType;
    return WritePictureValue({image, FPictureType, FZoom, FDpiX, FDpiY, FDpiApply});
}

/// A picture that cannot be written in its type is written as a PNG of 24 bits, which keeps every picture whole. When
/// even that fails, as it does without the imaging library, the value keeps the image that it held when it was last
/// written or read, whatever has changed since: a picture that the box cannot write is never lost from the value.
std::string TPictavoBox::ImageText() {
    if (!FKeptImageText.empty()) {
        return FKeptImageText;
    }
    if (!HasImage()) {
        FLastGoodImageText.clear();
        return {};
    }
    const TPictureEncoding encoding = EncodingOf(FPictureType);
    std::optional<std::string> text = SaveBitmapToText(FPicture, encoding.Format, encoding.MaxDepth);
    if (!text) {
        const TPictureEncoding whole = EncodingOf(TPictureType::Png);
        text = SaveBitmapToText(FPicture, whole.Format, whole.MaxDepth);
    }
    if (text) {
        FLastGoodImageText = std::move(*text);
    }
    return FLastGoodImageText;
}

TValueAnswer TPictavoBox::QueryValue(const TValueQuery& query) const {
    return query.ValueType == TValueType::Picture ? TValueAnswer(FPicture) : std::nullopt;
}

void TPictavoBox::LoadFromStream(std::string_view bytes, int zoom) {
    if (std::optional<QImage> bitmap = LoadBitmapFromStream(bytes)) {
        FPicture = std::move(*bitmap);
        ImageChanged(TPictureChangeReason::Value, zoom);
    }
}

// Changes

void TPictavoBox::ImageChanged(TPictureChangeReason reason, int zoom, TResolution dpi) {
    const QPointer<TPictavoBox> self(this);
    ++FChangeDepth;
    if (ResetsValue(reason)) {
        ResetValueState(reason, zoom, dpi);
    } else if (reason != TPictureChangeReason::Zoom) {
        ApplyZoom(zoom);
        FKeptImageText.clear();
    }
    if (!self) {
        return;
    }
    --FChangeDepth;
    UpdateControls();
    if (OnChangeReason) {
        OnChangeReason(reason);
    }
    if (self && FChangeDepth == 0 && !FLocked && OnChange) {
        OnChange();
    }
}

void TPictavoBox::ResetValueState(TPictureChangeReason reason, int zoom, TResolution dpi) {
    FKeptImageText.clear();
    FPictureType = DefaultPictureType();
    FDpiApply = false;
    FDpiX = FDpiY = 0;
    ApplyZoom(zoom);
    if (TakesResolution(reason)) {
        FDpiX = dpi.X;
        FDpiY = dpi.Y;
        FDpiApply = FDpiX > 0 && FDpiY > 0;
    }
}

// The view

void TPictavoBox::ApplyZoom(int percent) {
    if (QToolButton* stretch = Button("cmdStretch")) {
        stretch->setChecked(false);
    }
    FStretched = false;
    pnlScrollBox->setWidgetResizable(false);
    SetImageSize(HasImage()
                     ? QSize(DisplayedLength(FPicture.width(), percent), DisplayedLength(FPicture.height(), percent))
                     : QSize(0, 0));
    FZoom = percent;
    SyncZoomCombo();
    CenterImage(true);
    ImageChanged(TPictureChangeReason::Zoom, 100);
}

void TPictavoBox::SetImageSize(QSize size) {
    imgImage->resize(size);
}

/// The scrolling area keeps a smaller picture in its middle.
void TPictavoBox::CenterImage(bool force) {
    if (force) {
        pnlScrollBox->horizontalScrollBar()->setValue(0);
        pnlScrollBox->verticalScrollBar()->setValue(0);
    }
}

void TPictavoBox::ToggleStretch() {
    if (FStretched) {
        ApplyZoom(FZoom);
    } else {
        FStretched = true;
        pnlScrollBox->setWidgetResizable(true);
        UpdateControls();
    }
    if (QToolButton* stretch = Button("cmdStretch")) {
        stretch->setChecked(FStretched);
    }
}

void TPictavoBox::SetStretch(bool stretch) {
    if (stretch != FStretched) {
        ToggleStretch();
    }
}

/// The size that the scrolling area would show if it had no scroll bars.
void TPictavoBox::TakeFixedCropSize() {
    if (!FWindow) {
        FFixedCropSize = pnlScrollBox->maximumViewportSize();
    }
}

void TPictavoBox::SetLocked(bool locked) {
    FLocked = locked;
    UpdateControls();
}

QColor TPictavoBox::BackColor() const {
    return pnlScrollBox->viewport()->palette().color(QPalette::Window);
}

void TPictavoBox::SetBackColor(const QColor& color) {
    pnlScrollBox->viewport()->setAutoFillBackground(true);
    ::SetBackColor(*pnlScrollBox->viewport(), color);
}

bool TPictavoBox::ScrollBars() const {
    return pnlScrollBox->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void TPictavoBox::SetScrollBars(bool show) {
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    pnlScrollBox->setHorizontalScrollBarPolicy(policy);
    pnlScrollBox->setVerticalScrollBarPolicy(policy);
}

bool TPictavoBox::InnerBorderStyle() const {
    return pnlScrollBox->frameShape() != QFrame::NoFrame;
}

void TPictavoBox::SetInnerBorderStyle(bool border) {
    pnlScrollBox->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

// For the print dialog

bool TPictavoBox::CopyToBitmap(QImage& bitmap) const {
    if (!HasImage()) {
        return false;
    }
    bitmap = FPicture;
    return true;
}

bool TPictavoBox::GetPrintDpi(int& x, int& y) const {
    if (!FDpiApply || FDpiX <= 0 || FDpiY <= 0) {
        return false;
    }
    x = FDpiX;
    y = FDpiY;
    return true;
}

QIcon TPictavoBox::DialogIcon() const {
    return FImages.Icon(9);
}
