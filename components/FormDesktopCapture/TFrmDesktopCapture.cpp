#include "components/FormDesktopCapture/TFrmDesktopCapture.h"

#include <algorithm>

#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "components/FormDesktopCaptureBorder/TFrmDeskCapBorder.h"
#include "components/FormDesktopMarker/TFrmDesktopMarker.h"
#include "components/FormObjProp/TShape.h"
#include "components/UnitComponent/ComponentTexts.h"
#include "components/UnitComponent/TCommandButton.h"
#include "core/UnitFreeImage/TFreeImage.h"
#include "core/UnitImageCenter/Pictures.h"
#include "core/UnitUtils/Unicode.h"
#include "platform/system/Prompts.h"
#include "superform/UserActions.h"

namespace {

constexpr int Strip = 4;
constexpr int MinSide = 1;  ///< the least width and height of the rectangle, as a drag leaves it
constexpr QSize ToolPanel(50, 19);
constexpr QRgb Background = 0xB0C0D0;
constexpr Qt::WindowFlags ToolWindow =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

QSize ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(640, 480);
}

/// The form that stands for the frame while it is dragged: only its outline covers the screen.
class TDragForm final : public QWidget {
public:
    TDragForm() : QWidget(nullptr, ToolWindow) {
        setObjectName("DragForm");
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void resizeEvent(QResizeEvent* /*event*/) override {
        setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(Strip, Strip, -Strip, -Strip))));
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgb(Background));
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

TFrmDesktopCapture::TFrmDesktopCapture(QWidget* owner) : QWidget(owner, ToolWindow), FRect(DefaultRectangle()) {
    setObjectName("FrmDesktopCapture");
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(115, 53);
    pnlToolsCapture = new QFrame(this);
    pnlToolsCapture->setObjectName("pnlToolsCapture");
    pnlToolsCapture->setFrameShape(QFrame::NoFrame);
    pnlToolsCapture->setGeometry(QRect(QPoint(), ToolPanel));
    shpPanel = new TShape(pnlToolsCapture, "shpPanel");
    shpPanel->setGeometry(pnlToolsCapture->rect());
    shpPanel->SetPen(Qt::NoPen);
    shpPanel->SetBrush(QColor::fromRgb(Background));
    shpTitle = new TShape(pnlToolsCapture, "shpTitle");
    shpTitle->setGeometry(pnlToolsCapture->rect());
    shpTitle->SetPen(Qt::NoPen);
    shpTitle->SetBrush(Qt::NoBrush);
    shpTitle->setCursor(Qt::PointingHandCursor);
    shpTitle->OnPress = [this](QPoint point) { BeginDrag(HitMove, point); };
    shpTitle->OnMove = [this](QPoint point) { MoveDrag(point); };
    shpTitle->OnRelease = [this](QPoint point) { EndDrag(point); };
    imgCmdOK = new TCommandButton(pnlToolsCapture, "SuperFormPager", "Capture");
    imgCmdOK->setObjectName("imgCmdOK");
    imgCmdOK->setGeometry(13, 1, 17, 17);
    imgCmdOK->OnCommand = [this] { CaptureRectangle(); };
    imgCmdCancel = new TCommandButton(pnlToolsCapture, "SuperFormPager", "Captured");
    imgCmdCancel->setObjectName("imgCmdCancel");
    imgCmdCancel->setGeometry(31, 1, 17, 17);
    imgCmdCancel->OnCommand = [this] { CloseFrame(); };
    for (int kind = 1; kind <= 4; ++kind) {
        FBorders[kind - 1] = new TFrmDeskCapBorder(this, kind, ToolPanel.width());
        ConnectDrags(*FBorders[kind - 1]);
    }
    SetLanguage(0);  // the program's language, until the pager sets its own
}

TFrmDesktopCapture::~TFrmDesktopCapture() = default;

TCaptureRect TFrmDesktopCapture::DefaultRectangle() {
    const QSize screen = ScreenSize();
    return {100, 100, screen.width() / 2, screen.height() / 2};
}

void TFrmDesktopCapture::ConnectDrags(TFrmDeskCapBorder& border) {
    border.OnDrag = [this](int hitTest, QPoint point) { BeginDrag(hitTest, point); };
    border.OnDragMove = [this](QPoint point) { MoveDrag(point); };
    border.OnDragEnd = [this](QPoint point) { EndDrag(point); };
}

void TFrmDesktopCapture::SetLanguage(int language) {
    const TResourceStringTable texts = ComponentTexts("SuperFormPager", language);
    FTitle = texts.Get("ImgCap.Title");
    FRefused = texts.Get("ImgCap.Refused");
    FNoImaging = texts.Get("ImgCap.NoImaging");
    setWindowTitle(ToQString(FTitle));
    ::SetHint(*shpTitle, FTitle);
    imgCmdOK->SetHint(texts.Get("ImgCap.OK"));
    imgCmdCancel->SetHint(texts.Get("ImgCap.Cancel"));
}

void TFrmDesktopCapture::Show(bool markFirst) {
    if (markFirst) {
        MarkRectangle();
    }
    PlaceFrame();
}

/// The strips lie just outside the rectangle; the tool window stands under the bottom strip, flush with its right.
TFrmDesktopCapture::TFrameGeometry TFrmDesktopCapture::FrameGeometry() const {
    const auto& [left, top, right, bottom] = FRect;
    TFrameGeometry frame;
    frame.Left = QRect(left - Strip, top, Strip, bottom - top);
    frame.Right = QRect(right, top, Strip, frame.Left.height());
    frame.Top = QRect(frame.Left.left(), top - Strip, right - frame.Left.left() + Strip, Strip);
    frame.Bottom = QRect(frame.Top.left(), bottom, frame.Top.width(), Strip);
    frame.Tool =
        QRect(QPoint(frame.Bottom.left() + frame.Bottom.width() - ToolPanel.width(), bottom + Strip), ToolPanel);
    return frame;
}

void TFrmDesktopCapture::PlaceFrame() {
    hide();
    for (TFrmDeskCapBorder* border : FBorders) {
        border->hide();
    }
    const TFrameGeometry frame = FrameGeometry();
    FBorders[0]->setGeometry(frame.Left);
    FBorders[1]->setGeometry(frame.Top);
    FBorders[2]->setGeometry(frame.Right);
    FBorders[3]->setGeometry(frame.Bottom);
    setGeometry(frame.Tool);
    for (TFrmDeskCapBorder* border : FBorders) {
        border->show();
    }
    show();
}

void TFrmDesktopCapture::BeginDrag(int hitTest, QPoint screenPoint) {
    FDragCode = hitTest;
    FDragStart = screenPoint;
    const TFrameGeometry frame = FrameGeometry();
    FDragFrom = QRect(frame.Top.left(), frame.Top.top(), frame.Top.width(), frame.Tool.bottom() + 1 - frame.Top.top());
    FDragForm = std::make_unique<TDragForm>();
    FDragForm->setGeometry(FDragFrom);
    FDragForm->show();
}

/// The drag form follows the pointer: whole for a move, by the dragged corner for a size.
void TFrmDesktopCapture::MoveDrag(QPoint screenPoint) {
    if (!FDragForm) {
        return;
    }
    const QPoint delta = screenPoint - FDragStart;
    QRect form = FDragFrom;
    const int minWidth = 2 * Strip + 1;
    const int minHeight = 2 * Strip + ToolPanel.height() + 1;
    switch (FDragCode) {
    case HitMove: form.translate(delta); break;
    case HitTopLeft:
        form.setTopLeft(form.topLeft() + delta);
        form.setLeft(std::min(form.left(), form.right() + 1 - minWidth));
        form.setTop(std::min(form.top(), form.bottom() + 1 - minHeight));
        break;
    case HitTopRight:
        form.setTopRight(form.topRight() + delta);
        form.setRight(std::max(form.right(), form.left() + minWidth - 1));
        form.setTop(std::min(form.top(), form.bottom() + 1 - minHeight));
        break;
    case HitBottomLeft:
        form.setBottomLeft(form.bottomLeft() + delta);
        form.setLeft(std::min(form.left(), form.right() + 1 - minWidth));
        form.setBottom(std::max(form.bottom(), form.top() + minHeight - 1));
        break;
    default:
        form.setBottomRight(form.bottomRight() + delta);
        form.setRight(std::max(form.right(), form.left() + minWidth - 1));
        form.setBottom(std::max(form.bottom(), form.top() + minHeight - 1));
        break;
    }
    FDragForm->setGeometry(form);
}

void TFrmDesktopCapture::EndDrag(QPoint screenPoint) {
    if (!FDragForm) {
        return;
    }
    MoveDrag(screenPoint);
    const QRect form = FDragForm->geometry();
    if (FDragCode == HitMove) {
        const int width = FRect.Right - FRect.Left;
        const int height = FRect.Bottom - FRect.Top;
        FRect = {form.left() + Strip, form.top() + Strip, form.left() + Strip + width, form.top() + Strip + height};
    } else {
        FRect = {form.left() + Strip, form.top() + Strip, form.left() + form.width() - Strip,
                 form.top() + form.height() - ToolPanel.height() - Strip};
    }
    // Within the screen, and never empty: a side dragged to the opposite edge stops just inside it.
    const QSize screen = ScreenSize();
    FRect.Left = std::clamp(FRect.Left, 0, screen.width() - MinSide);
    FRect.Top = std::clamp(FRect.Top, 0, screen.height() - MinSide);
    FRect.Right = std::clamp(FRect.Right, FRect.Left + MinSide, screen.width());
    FRect.Bottom = std::clamp(FRect.Bottom, FRect.Top + MinSide, screen.height());
    PlaceFrame();
    FDragForm.reset();
}

void TFrmDesktopCapture::MarkRectangle() {
    const std::optional<QImage> desktop = ScreenPicture();
    if (!desktop) {
        FRect = DefaultRectangle();
        return;
    }
    TFrmDesktopMarker marker(this, ToQString(FTitle), *desktop);
    if (marker.exec() == QDialog::Accepted) {
        // A click without a drag marks nothing: the rectangle stays as it was.
        const QRect marked = marker.Marked();
        if (marked.isEmpty()) {
            return;
        }
        FRect = {marked.left(), marked.top(), marked.left() + marked.width(), marked.top() + marked.height()};
    } else {
        FRect = DefaultRectangle();
    }
}

/// The strips and the tool window lie outside the rectangle, so they are not in the copy.
void TFrmDesktopCapture::CaptureRectangle() {
    if (FRect.Right <= FRect.Left || FRect.Bottom <= FRect.Top) {
        return;  // an empty rectangle holds nothing to deliver
    }
    const std::optional<QImage> desktop = ScreenPicture();
    if (!desktop) {
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal scale = screen ? screen->devicePixelRatio() : 1;
    const QImage bitmap = desktop->copy(QRectF(FRect.Left * scale, FRect.Top * scale,
                                               (FRect.Right - FRect.Left) * scale, (FRect.Bottom - FRect.Top) * scale)
                                            .toRect());
    if (OnCapture) {
        OnCapture(*this, bitmap);
    }
    ++FCount;
}

/// A picture of the whole screen; the user is told why when there is none.
std::optional<QImage> TFrmDesktopCapture::ScreenPicture() const {
    if (!FreeImageAvailable()) {
        ShowMessageBox(FNoImaging, TMessageKind::Warning);
        return std::nullopt;
    }
    std::optional<QImage> desktop = CaptureDesktopBitmap();
    if (!desktop) {
        ShowMessageBox(FRefused, TMessageKind::Warning);
    }
    return desktop;
}

void TFrmDesktopCapture::CloseFrame() {
    hide();
    for (TFrmDeskCapBorder* border : FBorders) {
        border->hide();
    }
    if (OnClose) {
        OnClose(*this, FCount);
    }
}
