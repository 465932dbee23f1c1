// What changes a picture box's picture: files, the clipboard, the scanner, crops, turns and drawn marks.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "components/FormProperties/TFrmProperties.h"
#include "components/ScanImg/TScanImage.h"
#include "components/UnitPictavoBox/MulDiv.h"
#include "components/UnitPictavoBox/TImageControl.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "components/UnitThumb/ThumbDialog.h"
#include "core/PictureLimits.h"
#include "core/UnitImageCenter/TImageCenter.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Prompts.h"
#include "widgets/TModal.h"
#include "widgets/UnitUtils/Colors.h"
#include "widgets/UnitUtils/FileDialogs.h"

namespace {

/// The filter of the picture dialog whose masks are those of every loadable picture.
constexpr int AllPicturesFilter = 6;

class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

bool CanHold(QSize size) {
    return IsAcceptablePictureSize(size.width(), size.height());
}

/// An opaque picture of 24 bits, as the picture routines give them; none when it is too large to hold.
std::optional<QImage> Opaque(const QImage& image) {
    if (!CanHold(image.size())) {
        return std::nullopt;
    }
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    if (opaque.isNull()) {
        return std::nullopt;
    }
    opaque.setDevicePixelRatio(1);
    return opaque;
}

/// A hidden window over the box, to own the scanner's dialogs so that they appear over the box. The box does not own
/// it: something else may delete the box while a dialog runs, and the dialog must not go with it.
class TDialogOwner {
public:
    explicit TDialogOwner(const QWidget& over) : FWindow(nullptr, Qt::Window) {
        FWindow.setGeometry(QRect(over.mapToGlobal(QPoint()), over.size()));
    }

    QWidget* Window() { return &FWindow; }

private:
    QWidget FWindow;
};

int IntegerAttribute(const TXmlDoc& node, std::string_view name, int byDefault) {
    return ParseInteger(node.PeekAttributeText(name)).value_or(byDefault);
}

}  // namespace

void TPictavoBox::SetPicture(QImage picture) {
    FPicture = std::move(picture);
}

// Files and the scanner

void TPictavoBox::LoadImage(bool withThumbs) {
    const bool several = static_cast<bool>(OnFilesChosen);
    std::vector<std::string> files;
    if (withThumbs) {
        if (!PickPicturesWithThumbs(FLanguage, files, FImages.Icon(21), this)) {
            return;
        }
    } else {
        TFileDialog dialog{.Owner = this,
                           .Name = "dlgOpenImage",
                           .Filter = FormatText(GetText(3), {PictureFileFilter()}),
                           .FilterIndex = AllPicturesFilter,
                           .DefaultExt = GetText(4)};
        if (several) {
            files = dialog.AskToOpenSeveral();
        } else if (std::optional<std::string> file = dialog.AskToOpen()) {
            files.push_back(std::move(*file));
        }
    }
    if (several && files.size() > 1) {
        OnFilesChosen(files);
    } else if (!files.empty() && !LoadFromFile(files.front(), TPictureChangeReason::Load)) {
        ShowMessageBox(FormatText(GetText(10), {files.front(), TImageCenter::Instance().LastMessage()}),
                       TMessageKind::Information, {.Owner = this});
    }
}

bool TPictavoBox::LoadFromFile(const std::string& fileName, TPictureChangeReason reason) {
    std::optional<QImage> bitmap;
    {
        const TWaitCursor wait;
        bitmap = LoadBitmapFromFile(fileName);
    }
    return bitmap && AssignBitmap(*bitmap, reason);
}

bool TPictavoBox::AssignBitmap(const QImage& bitmap, TPictureChangeReason reason) {
    return AssignBitmap(bitmap, reason, TImageCenter::Instance().PictureDpi());
}

/// An empty bitmap empties the box.
bool TPictavoBox::AssignBitmap(const QImage& bitmap, TPictureChangeReason reason, TResolution dpi) {
    std::optional<QImage> picture = bitmap.isNull() ? std::optional(QImage()) : Opaque(bitmap);
    if (!picture) {
        return false;
    }
    SetPicture(std::move(*picture));
    ImageChanged(reason, 100, dpi);
    return true;
}

bool TPictavoBox::AcquireImage(bool force) {
    if (!force && OnScanRequest) {
        try {
            OnScanRequest();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    const QPointer<TPictavoBox> self(this);
    std::optional<QImage> scanned;
    try {
        TScanImage scanner(FLanguage);
        TDialogOwner owner(*this);
        scanned = scanner.Acquire(owner.Window(), TScanImage::InMemory);
    } catch (const std::exception&) {
        scanned.reset();
    }
    if (!self) {
        return false;
    }
    if (scanned && AssignBitmap(*scanned, TPictureChangeReason::Scan)) {
        return true;
    }
    ShowMessageBox(GetText(1), TMessageKind::Information, {.Owner = this});
    return false;
}

void TPictavoBox::SelectSource() {
    try {
        TScanImage scanner(FLanguage);
        TDialogOwner owner(*this);
        scanner.SelectSource(owner.Window());
    } catch (const std::exception&) {
        // the scanner layer has told the user what it could
    }
}

// The clipboard

void TPictavoBox::CopyImage() {
    if (HasImage()) {
        QGuiApplication::clipboard()->setImage(FPicture);
    }
}

void TPictavoBox::CutImage() {
    CopyImage();
    ClearImage();
}

/// A picture on the clipboard that is too large to hold leaves the box as it was. The picture routines have not read
/// the pasted one, so it comes without a resolution, not with that of the picture that they read last.
void TPictavoBox::PasteImage() {
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    if (!clipboard || !clipboard->hasImage()) {
        return;
    }
    std::optional<QImage> picture;
    {
        const TWaitCursor wait;
        picture = Opaque(qvariant_cast<QImage>(clipboard->imageData()));
    }
    if (picture) {
        SetPicture(std::move(*picture));
        ImageChanged(TPictureChangeReason::Paste, 100, TResolution());
    }
}

void TPictavoBox::ClearImage() {
    SetPicture(QImage());
    ImageChanged(TPictureChangeReason::Clear, 100);
}

// Crops and turns

void TPictavoBox::RotateImage() {
    if (!HasImage()) {
        return;
    }
    QImage turned = FPicture.transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_RGB32);
    if (turned.isNull()) {
        return;
    }
    SetPicture(std::move(turned));
    ImageChanged(TPictureChangeReason::Rotate, 100);
}

/// The crop has the displayed scale, so a crop at 200 % has twice the pixels of the part that was selected. Only the
/// selected part is ever drawn: a crop that is too large to hold, or an empty one, leaves the picture, its zoom and its
/// value as they were, and reports nothing.
void TPictavoBox::DoCrop() {
    const QRect selection = shpCropper->geometry();
    if (selection.isEmpty() || !CanHold(selection.size())) {
        return;
    }
    QImage crop = CropOfDisplayed(selection);
    if (crop.isNull()) {
        return;
    }
    SetPicture(std::move(crop));
    ImageChanged(TPictureChangeReason::Crop, 100);
}

QImage TPictavoBox::CropOfDisplayed(const QRect& selection) const {
    QImage crop(selection.size(), QImage::Format_RGB32);
    if (crop.isNull()) {
        return crop;
    }
    crop.fill(Qt::white);
    const QSize displayed = imgImage->size();
    if (HasImage() && !displayed.isEmpty()) {
        const double scaleX = static_cast<double>(FPicture.width()) / displayed.width();
        const double scaleY = static_cast<double>(FPicture.height()) / displayed.height();
        const QRectF source(selection.x() * scaleX, selection.y() * scaleY, selection.width() * scaleX,
                            selection.height() * scaleY);
        QPainter painter(&crop);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, scaleX > 1 || scaleY > 1);
        painter.drawImage(QRectF(crop.rect()), FPicture, source);
    }
    return crop;
}

// Drawn marks

void TPictavoBox::DrawMarks(const TXmlDoc& node) {
    if (!HasImage()) {
        return;
    }
    const QRect displayed(IntegerAttribute(node, "Left", 0), IntegerAttribute(node, "Top", 0),
                          IntegerAttribute(node, "Width", 0), IntegerAttribute(node, "Height", 0));
    QRect marked = displayed;
    if (FZoom > 0) {
        const auto toPicture = [this](int length) { return static_cast<int>(MulDiv(length, 100, FZoom)); };
        marked = QRect(
            QPoint(toPicture(displayed.left()), toPicture(displayed.top())),
            QPoint(toPicture(displayed.left() + displayed.width()), toPicture(displayed.top() + displayed.height())));
    }
    QImage picture = FPicture.convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        const QColor color = ParseColor(node.PeekAttributeText("PenColor")).value_or(Qt::black);
        painter.setPen(QPen(color, IntegerAttribute(node, "PenWidth", 1)));
        painter.setBrush(Qt::NoBrush);
        if (node.PeekAttributeText("Type") == "Ellipse") {
            painter.drawEllipse(marked);
        } else {
            painter.drawRect(marked);
        }
    }
    SetPicture(std::move(picture));
    imgImage->update();
    CenterOnRect(displayed);
}

void TPictavoBox::CenterOnRect(const QRect& displayed) {
    const QSize view = pnlScrollBox->viewport()->size();
    pnlScrollBox->horizontalScrollBar()->setValue(displayed.center().x() - view.width() / 2);
    pnlScrollBox->verticalScrollBar()->setValue(displayed.center().y() - view.height() / 2);
}

// The properties dialog

/// The kept text of a value is in the former format, and would go out under the new name.
void TPictavoBox::SetPictureType(TPictureType type) {
    if (type != FPictureType) {
        FPictureType = type;
        FKeptImageText.clear();
    }
}

void TPictavoBox::EditImageProperties() {
    try {
        TModal<TFrmProperties> dialog(*this);
        dialog->Setup(FPictureType, FDpiApply, FDpiX);
        if (dialog.ShowModal() == QDialog::Accepted) {
            dialog->Read(FPictureType, FDpiApply, FDpiX);
            FDpiY = FDpiX;
            ImageChanged(TPictureChangeReason::Properties, 100);
        }
    } catch (const std::exception&) {
        // the picture stays as it is
    }
}

void TPictavoBox::ChooseStoredFormat() {
    try {
        TModal<TFrmProperties> dialog(*this);
        dialog->SetFormatOnly(1);
        int dpi = 0;
        bool apply = false;
        dialog->Setup(FPictureType, apply, dpi);
        if (dialog.ShowModal() == QDialog::Accepted) {
            dialog->Read(FPictureType, apply, dpi);
            ImageChanged(TPictureChangeReason::Properties, 100);
        }
    } catch (const std::exception&) {
        // the picture stays as it is
    }
}
