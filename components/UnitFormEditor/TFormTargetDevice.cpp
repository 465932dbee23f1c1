#include "components/UnitFormEditor/TFormTargetDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QPainter>

#include "components/UnitFormEditor/TSuperDocument.h"
#include "components/UnitPrintCenter/TPrintCenter.h"
#include "core/UnitUtils/Strings.h"

namespace {

/// Device coordinates beyond this many pixels are drawn at it: far off any page, and within what a painter takes.
constexpr double MaxDeviceCoordinate = 1 << 28;
/// A title of this many characters or more is not given to the job, which then has none, as every job that is given
/// none: the print service keeps no title from one job to the next.
constexpr std::size_t MaxTitleSize = 255;

int ToDevice(double value) {
    return static_cast<int>(std::lround(std::clamp(value, -MaxDeviceCoordinate, MaxDeviceCoordinate)));
}

/// What the integer ratio that Windows computes as MulDiv gives: a · b / c, rounded.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    return c == 0 ? -1 : static_cast<std::int64_t>(std::llround(static_cast<double>(a) * b / c));
}

/// A positive number of the attribute, else 1.
double PositiveOrOne(const TXmlDoc& node, std::string_view attribute) {
    const std::optional<std::int64_t> number = ParseInt64(node.PeekAttributeText(attribute));
    return number && *number > 0 ? static_cast<double>(*number) : 1.0;
}

bool IsAreaOrPoint(const std::string& type) {
    return type == "Area" || type == "Point";
}

}  // namespace

TFormTargetDevice::TFormTargetDevice() = default;

TFormTargetDevice::~TFormTargetDevice() = default;

QPoint TFormTargetDevice::MapPoint(std::int64_t x, std::int64_t y) const {
    return {ToDevice(static_cast<double>(x) * ScaleX - OffsetX), ToDevice(static_cast<double>(y) * ScaleY - OffsetY)};
}

int TFormTargetDevice::MapY(std::int64_t y) const {
    return ToDevice(static_cast<double>(y) * ScaleY - OffsetY);
}

QRect TFormTargetDevice::MapArea(const TPageArea& area) const {
    return QRect(MapPoint(area.Left, area.Top), MapPoint(area.Right, area.Bottom) - QPoint(1, 1));
}

void TFormTargetDevice::RenderComponents(TXmlDoc& parent, std::string_view section) {
    for (TXmlDoc& child : parent.Children()) {
        if (!section.empty() && TPageComp::ReadString(child, "Group") != section) {
            continue;
        }
        if (const TPageCompSummary* kind = TPageCompLibrary::Instance().FindByType(child.Name())) {
            kind->GetPrototype().Render(*this, child);
        }
    }
}

void TFormTargetDevice::ApplyFlowOffset(const TXmlDoc& component, QRect& rect) {
    if (TPageComp::ReadString(component, "Group") != "Detail" || PageInfo.Offset == 0) {
        return;
    }
    const int top = MapY(PageInfo.ClientTop);
    const int bottom = MapY(PageInfo.ClientBottom);
    if (PageInfo.Offset > 0 && bottom < rect.bottom() + 1 + PageInfo.Offset) {
        StartPage();
        PageInfo.Offset = top - rect.top();
    }
    rect.translate(
        0, static_cast<int>(std::clamp<std::int64_t>(PageInfo.Offset, -MaxDeviceCoordinate, MaxDeviceCoordinate)));
}

void TFormTargetDevice::MoveWhatFollows(const TXmlDoc& component, const TPageArea& area, std::int64_t start,
                                        std::int64_t consumed, bool flushMoves) {
    std::int64_t more = consumed + area.Top - area.Bottom;
    if (TPageComp::ReadString(component, "Group") != "Detail" || more < 0 || (more == 0 && !flushMoves)) {
        return;
    }
    more += start;
    const std::int64_t body = PageInfo.ClientBottom - PageInfo.ClientTop;
    if (body > 0) {
        if (more > body) {
            more = (more - 1) % body + 1;  // less whole pages, as many as it spanned
        }
        if (PageInfo.ClientBottom < area.Bottom + more) {
            more -= body;
        }
    }
    PageInfo.Offset = std::llround(static_cast<double>(more) * ScaleY);
}

std::int64_t TFormTargetDevice::FlowStart(const TXmlDoc& component) const {
    if (TPageComp::ReadString(component, "Group") != "Detail") {
        return 0;
    }
    return std::llround(static_cast<double>(PageInfo.Offset) / ScaleY);
}

QRect TFormTargetDevice::FlowingArea(const TXmlDoc& component, const TPageArea& area) {
    QRect rect = MapArea(area);
    ApplyFlowOffset(component, rect);
    return rect;
}

void TFormTargetDevice::MeasurePageInfo() {
    MinX = MinY = std::numeric_limits<std::int64_t>::max();
    MaxX = MaxY = std::numeric_limits<std::int64_t>::min();
    std::optional<std::int64_t> clientTop;
    std::optional<std::int64_t> clientBottom;
    for (const TXmlDoc& component : FComponents->Children()) {
        const TPageCompSummary* kind = TPageCompLibrary::Instance().FindByType(component.Name());
        if (!kind) {
            continue;
        }
        const std::string group = TPageComp::ReadString(component, "Group");
        const auto extend = [&](std::int64_t x, std::int64_t y) {
            MinX = std::min(MinX, x);
            MinY = std::min(MinY, y);
            MaxX = std::max(MaxX, x);
            MaxY = std::max(MaxY, y);
            if (group == "Header") {
                clientTop = std::max(clientTop.value_or(0), y);
            } else if (group == "Footer") {
                clientBottom = std::min(clientBottom.value_or(MaxY), y);
            }
        };
        for (const TXmlDoc& property : component.Children()) {
            const std::string& type = kind->GetPrototype().PropertyType(property.Name());
            if (!IsAreaOrPoint(type)) {
                continue;
            }
            if (type == "Point") {
                const QPoint point = TPageComp::ReadPoint(component, property.Name());
                extend(point.x(), point.y());
            } else {
                const TPageArea area = TPageComp::ReadArea(component, property.Name());
                extend(area.Left, area.Top);
                extend(area.Right, area.Bottom);
            }
        }
    }
    PageInfo = {clientTop.value_or(0), clientBottom.value_or(FDocument->PageHeight()), 0};
}

TFormTargetDeviceRunTime::TFormTargetDeviceRunTime() = default;

TFormTargetDeviceRunTime::~TFormTargetDeviceRunTime() {
    EndDocument(false);
}

QSize TFormTargetDeviceRunTime::Dpi() const {
    return PrintCenter().GetPrinterDpi();
}

QSize TFormTargetDeviceRunTime::PageSizePixels() const {
    return PrintCenter().GetPageSizePixels();
}

void TFormTargetDeviceRunTime::Render(TSuperDocument& document) {
    FDocument = &document;
    FComponents = &document.Page();
    PageInfo = {};
    OffsetX = OffsetY = 0;
    if (!FormScale()) {
        return;  // a page without a size prints nothing
    }
    try {
        LoadPaperDefinition();
        if (HasPaper && !ApplyMargins()) {
            return;
        }
        MeasurePageInfo();
        StartPage();
        RenderBody();
        EndDocument(true);
    } catch (...) {
        EndDocument(false);
    }
}

bool TFormTargetDeviceRunTime::FormScale() {
    const QSize page = PageSizePixels();
    if (FDocument->PageWidth() <= 0 || FDocument->PageHeight() <= 0 || page.isEmpty()) {
        return false;
    }
    ScaleX = ScaleY = std::min(static_cast<double>(page.width()) / FDocument->PageWidth(),
                               static_cast<double>(page.height()) / FDocument->PageHeight());
    return true;
}

void TFormTargetDeviceRunTime::LoadPaperDefinition() {
    const auto text = AnswerAs<std::string>(FDocument->QueryResource("PaperDef", TValueType::PaperDefinition));
    if (text) {
        HasPaper = true;
        Paper.Clear();
        Paper.TryLoadFromString(*text);
    }
}

bool TFormTargetDeviceRunTime::ApplyMargins() {
    const TXmlDoc* margins = Paper.TryFindChild("Margins");
    if (!margins) {
        return true;
    }
    const auto side = [&](std::string_view name) {
        return std::clamp<std::int64_t>(ParseInt64(margins->PeekAttributeText(name)).value_or(0), -1'000'000,
                                        1'000'000);
    };
    const QSize page = PageSizePixels();
    const QSize dpi = Dpi();
    const std::int64_t px = std::max<std::int64_t>(1, MulDiv(100, dpi.width(), 2540));
    const std::int64_t py = std::max<std::int64_t>(1, MulDiv(100, dpi.height(), 2540));
    const std::int64_t width = page.width() / px - side("Left") - side("Right");
    const std::int64_t height = page.height() / py - side("Top") - side("Bottom");
    if (width <= 0 || height <= 0) {
        return false;  // the margins leave no room on the page
    }
    ScaleX = static_cast<double>(px * width) / FDocument->PageWidth();
    ScaleY = static_cast<double>(py * height) / FDocument->PageHeight();
    OffsetX = static_cast<double>(-px * side("Left"));
    OffsetY = static_cast<double>(-py * side("Top"));
    return true;
}

void TFormTargetDeviceRunTime::RenderBody() {
    try {
        RenderPaperSection("FirstPaper");
        RenderComponents(*FComponents, "Detail");
        RenderPaperSection("LastPaper");
    } catch (...) {
        // The body ends here; what it printed so far is kept.
    }
}

void TFormTargetDeviceRunTime::StartPage() {
    if (FBegun || FJoined) {
        PrintCenter().NewPage();
    } else if (PrintCenter().Printing()) {
        // Another component has a document open: the report goes on in it, from a new page, and its owner ends it.
        PrintCenter().NewPage();
        FJoined = true;
    } else {
        const auto title = AnswerAs<std::string>(FDocument->QueryResource("PaperTitle", TValueType::PaperDefinition));
        const bool titled = title && title->size() < MaxTitleSize;
        if (!PrintCenter().BeginDoc(titled ? *title : std::string())) {
            throw std::runtime_error("the print service began no document");
        }
        FBegun = true;
    }
    FCanvas = PrintCenter().Canvas();
    // What every page carries neither starts pages nor moves the body: the body goes on where it stood.
    const std::int64_t offset = PageInfo.Offset;
    FStartingPage = true;
    try {
        RenderPaperSection("EveryPaper");
        RenderComponents(*FComponents, "Header");
        RenderComponents(*FComponents, "EveryPage");
        RenderComponents(*FComponents, "Footer");
    } catch (...) {
        FStartingPage = false;
        PageInfo.Offset = offset;
        throw;
    }
    FStartingPage = false;
    PageInfo.Offset = offset;
}

void TFormTargetDeviceRunTime::RenderPaperSection(std::string_view section) {
    TXmlDoc* components = HasPaper ? Paper.TryFindChild("Components") : nullptr;
    if (!components) {
        return;
    }
    const QSize page = PageSizePixels();
    const double scaleX = ScaleX, scaleY = ScaleY, offsetX = OffsetX, offsetY = OffsetY;
    OffsetX = OffsetY = 0;
    ScaleX = page.width() / PositiveOrOne(*components, "Width");
    ScaleY = page.height() / PositiveOrOne(*components, "Height");
    try {
        RenderComponents(*components, section);
    } catch (...) {
        std::tie(ScaleX, ScaleY, OffsetX, OffsetY) = std::tuple(scaleX, scaleY, offsetX, offsetY);
        throw;
    }
    std::tie(ScaleX, ScaleY, OffsetX, OffsetY) = std::tuple(scaleX, scaleY, offsetX, offsetY);
}

void TFormTargetDeviceRunTime::EndDocument(bool print) {
    if (!FBegun) {
        return;
    }
    FBegun = false;
    FCanvas = nullptr;
    if (print) {
        PrintCenter().EndDoc();
    } else {
        PrintCenter().AbortDoc();
    }
}
