#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QImage>
#include <QWidget>

class QFrame;
class TCommandButton;
class TFrmDeskCapBorder;
class TShape;

/// A rectangle of the screen, by its edges; the right and bottom edges lie just outside it.
struct TCaptureRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const TCaptureRect&) const = default;
};

/// The desktop-capture tool: four thin strips frame a rectangle of the screen, and a small tool window under its
/// bottom right corner copies what lies inside on each press of its capture button. Dragging a strip's line or the
/// tool window's title moves the frame; dragging a strip's grip sizes it from that corner. The frame keeps its
/// rectangle while it is hidden, and the strips are owned by the tool window.
class TFrmDesktopCapture : public QWidget {
public:
    explicit TFrmDesktopCapture(QWidget* owner = nullptr);
    ~TFrmDesktopCapture() override;

    /// The title, the hints of the two commands and the message of a refused capture, from the pager's table
    /// "SuperFormPager": "ImgCap.Title", "ImgCap.OK", "ImgCap.Cancel" and "ImgCap.Refused".
    void SetLanguage(int language);

    /// With mark first, the user drags the rectangle on a picture of the screen first. Then the frame is placed and
    /// shown.
    void Show(bool markFirst);

    const TCaptureRect& Rectangle() const { return FRect; }
    int Count() const { return FCount; }
    const std::string& Title() const { return FTitle; }

    /// A new bitmap of the rectangle's contents, for each capture; it lives only during the call.
    std::function<void(TFrmDesktopCapture& sender, const QImage& bitmap)> OnCapture;
    /// The close button was used, after so many captures.
    std::function<void(TFrmDesktopCapture& sender, int count)> OnClose;

private:
    /// Where the strips and the tool window stand, by the rectangle. The windows learn it from the desktop later.
    struct TFrameGeometry {
        QRect Left, Top, Right, Bottom, Tool;
    };

    TFrameGeometry FrameGeometry() const;
    void PlaceFrame();
    void BeginDrag(int hitTest, QPoint screenPoint);
    void MoveDrag(QPoint screenPoint);
    void EndDrag(QPoint screenPoint);
    void MarkRectangle();
    void CaptureRectangle();
    std::optional<QImage> ScreenPicture() const;
    void CloseFrame();
    void ConnectDrags(TFrmDeskCapBorder& border);
    static TCaptureRect DefaultRectangle();

    TCaptureRect FRect;
    int FCount = 0;
    std::string FTitle;
    std::string FRefused;
    std::string FNoImaging;
    std::array<TFrmDeskCapBorder*, 4> FBorders{};

    int FDragCode = 0;
    QPoint FDragStart;
    QRect FDragFrom;
    std::unique_ptr<QWidget> FDragForm;

    QFrame* pnlToolsCapture = nullptr;
    TShape* shpPanel = nullptr;
    TShape* shpTitle = nullptr;
    TCommandButton* imgCmdOK = nullptr;
    TCommandButton* imgCmdCancel = nullptr;
};
