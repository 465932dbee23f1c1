#pragma once

#include <cstdint>
#include <string_view>

#include <QRect>
#include <QSize>

#include "components/UnitFormEditor/TPageComp.h"
#include "core/UnitXmlDoc/TXmlDoc.h"

class QPainter;
class TSuperDocument;

/// Where the body stands while a document prints. ClientTop and ClientBottom bound the body in document units: below
/// the lowest point of the header and above the highest point of the footer. Offset, in device pixels, is how far
/// the components that follow a flowing one move down.
struct TPageInfo {
    std::int64_t ClientTop = 0;
    std::int64_t ClientBottom = 0;
    std::int64_t Offset = 0;
};

/// Lays a page document out on a device: it maps document units to device pixels, renders the sections of each
/// page, and starts further pages as the body flows over them.
class TFormTargetDevice {
public:
    TFormTargetDevice();
    TFormTargetDevice(const TFormTargetDevice&) = delete;
    TFormTargetDevice& operator=(const TFormTargetDevice&) = delete;
    virtual ~TFormTargetDevice();

    /// Starts the next page, the first one included, and draws what every page carries.
    virtual void StartPage() = 0;

    /// False while a page is being started: what every page carries stays on its page, cut at its area, so that it
    /// can never start another one.
    bool CanStartPage() const { return !FStartingPage; }

    /// Prints the whole document. The device is used for one document only.
    virtual void Render(TSuperDocument& document) = 0;

    /// The current page, in device pixels.
    QPainter& Canvas() const { return *FCanvas; }
    TSuperDocument& Document() const { return *FDocument; }
    virtual QSize Dpi() const = 0;

    /// Renders the children of the parent whose "Group" is this section (every child when none is given), each by
    /// the kind that its node name is the type key of. Children of no registered kind are skipped.
    void RenderComponents(TXmlDoc& parent, std::string_view section = {});

    /// Moves an area of the body down by the space that flowing components before it took, and starts a new page
    /// when it no longer fits above the footer. Only components of "Detail" flow.
    void ApplyFlowOffset(const TXmlDoc& component, QRect& rect);

    /// After a body component of this area that started this many document units below it and took this much room
    /// from there, pages that it went over included: what follows moves down by the room that it took beyond its area,
    /// on the page where it ended. Room of no more than the area moves nothing when `flushMoves` is false. Only what
    /// follows in "Detail" moves, so only a component of it moves that.
    void MoveWhatFollows(const TXmlDoc& component, const TPageArea& area, std::int64_t start, std::int64_t consumed,
                         bool flushMoves);

    /// The start of a body component that places its own parts: in document units, how far what flowed before it
    /// moved it down. 0 outside the body.
    std::int64_t FlowStart(const TXmlDoc& component) const;

    /// The area in device pixels, after the flow of the body.
    QRect FlowingArea(const TXmlDoc& component, const TPageArea& area);

    QPoint MapPoint(std::int64_t x, std::int64_t y) const;
    QRect MapArea(const TPageArea& area) const;
    int MapY(std::int64_t y) const;

    TPageInfo PageInfo;
    double ScaleX = 1;
    double ScaleY = 1;
    double OffsetX = 0;
    double OffsetY = 0;
    /// The bounds of all component areas, in document units.
    std::int64_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    /// The Windows copy mode that the last picture named. Pictures are drawn as plain copies, whatever it is.
    std::string_view CopyMode = "cmSrcCopy";

protected:
    /// Finds the bounds of the components and of the body.
    void MeasurePageInfo();

    QPainter* FCanvas = nullptr;
    TSuperDocument* FDocument = nullptr;
    TXmlDoc* FComponents = nullptr;
    bool FStartingPage = false;
};

/// Prints on the print service of the components.
class TFormTargetDeviceRunTime final : public TFormTargetDevice {
public:
    TFormTargetDeviceRunTime();
    ~TFormTargetDeviceRunTime() override;

    void StartPage() override;
    void Render(TSuperDocument& document) override;
    QSize Dpi() const override;

    /// The printable area, in printer pixels.
    QSize PageSizePixels() const;

    bool HasPaper = false;
    TXmlDoc Paper;

private:
    bool FormScale();
    void LoadPaperDefinition();
    bool ApplyMargins();
    void RenderPaperSection(std::string_view section);
    void RenderBody();
    void EndDocument(bool print);

    bool FBegun = false;   ///< the document that this print began, which it ends
    bool FJoined = false;  ///< a document that was open before, which its owner ends
};
