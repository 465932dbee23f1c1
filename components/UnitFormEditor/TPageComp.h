#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QRect>

#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/TProcessWide.h"

class QPainter;
class TFormTargetDevice;
class TPageComp;
class TPageCompSummary;

/// An area of a page document, in its units, as "Left", "Top", "Right" and "Bottom" give it.
struct TPageArea {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Right = 0;
    std::int64_t Bottom = 0;

    std::int64_t Width() const { return Right - Left; }
    std::int64_t Height() const { return Bottom - Top; }
};

/// A font as a component declares it, with its size in points.
struct TPageFont {
    QFont Font;
    int Size = 10;
    QColor Color = Qt::black;
};

/// One kind of component that a page can hold: the properties it declares, with their defaults, and how it draws.
///
/// A component is a node of the page named by the kind's type key; its properties are its children, named by the
/// property. Printing reads only the component's own nodes: a property that it lacks reads as empty.
class TPageComp {
public:
    TPageComp() = default;
    TPageComp(const TPageComp&) = delete;
    TPageComp& operator=(const TPageComp&) = delete;
    virtual ~TPageComp() = default;

    /// Writes the property map and the defaults. Called once by the library, before the kind is used.
    void Declare(const TPageCompSummary& summary);

    /// Draws the component that the node describes on the device.
    virtual void Render(TFormTargetDevice& device, TXmlDoc& node) const = 0;

    const TPageCompSummary& Summary() const { return *FSummary; }

    /// "PropMap" with one child per property, whose attribute "Type" names its type, and "Default" with one node named
    /// by the type key, whose children hold the defaults of a new component.
    const TXmlDoc& PropMap() const { return FPropMap; }

    /// "String", "Bool", "Area", "Point", "Brush", "Pen" or "Font"; empty for a property that the kind lacks.
    const std::string& PropertyType(std::string_view property) const;

    // Reading a component's properties as printing needs them

    static std::string ReadString(const TXmlDoc& node, std::string_view property);
    static bool ReadBool(const TXmlDoc& node, std::string_view property);
    static TPageArea ReadArea(const TXmlDoc& node, std::string_view property);
    static QPoint ReadPoint(const TXmlDoc& node, std::string_view property);
    static QBrush ReadBrush(const TXmlDoc& node, std::string_view property);
    static QPen ReadPen(const TXmlDoc& node, std::string_view property);
    /// The size in points; the caller turns it into pixels of its device.
    static TPageFont ReadFont(const TXmlDoc& node, std::string_view property);
    /// The integer of a "Value", or the fallback when it is none.
    static std::int64_t ReadInteger(const TXmlDoc& node, std::string_view property, std::int64_t fallback = 0);

    static void ApplyBrush(QPainter& canvas, const TXmlDoc& node, std::string_view property);
    static void ApplyPen(QPainter& canvas, const TXmlDoc& node, std::string_view property);
    /// With the size in pixels of a device of this many pixels per inch vertically.
    static void ApplyFont(QPainter& canvas, const TXmlDoc& node, std::string_view property, int dpiY);

protected:
    /// Declares the properties of the kind. Every kind starts with "Name", "Visible" and "Group".
    virtual void DeclareProperties();

    void AddString(std::string_view property, std::string value = {});
    void AddBool(std::string_view property, bool value);
    void AddArea(std::string_view property);
    void AddBrush(std::string_view property, std::string_view style = "bsSolid");
    void AddPen(std::string_view property, std::string_view style = "psSolid");
    void AddFont(std::string_view property);

private:
    TXmlDoc& AddProperty(std::string_view property, std::string_view type);
    TXmlDoc& Defaults();

    const TPageCompSummary* FSummary = nullptr;
    TXmlDoc FPropMap{"PageComp"};
};

/// A registered kind: its name, the node name of its components, and its prototype, which draws every one of them.
class TPageCompSummary {
public:
    using TFactory = std::unique_ptr<TPageComp> (*)();

    TPageCompSummary(std::string kindName, std::string typeKey, TFactory factory);

    const std::string& KindName() const { return FKindName; }
    const std::string& TypeKey() const { return FTypeKey; }

    /// Made and declared on first use, then kept.
    const TPageComp& GetPrototype() const;

private:
    std::string FKindName;
    std::string FTypeKey;
    TFactory FFactory;
    mutable std::unique_ptr<TPageComp> FPrototype;
};

/// The kinds of page component, by kind name and by type key, both in any letter case. The one library of the
/// program is made with the components and filled before the report macros are registered.
class TPageCompLibrary : public TProcessWide<TPageCompLibrary> {
public:
    TPageCompLibrary();
    ~TPageCompLibrary();

    /// The first kind of a type key or kind name keeps it.
    void Add(std::string kindName, std::string typeKey, TPageCompSummary::TFactory factory);

    /// None for a key that is no registered kind.
    const TPageCompSummary* FindByType(std::string_view typeKey) const;
    const TPageCompSummary* FindByName(std::string_view kindName) const;

    int Count() const { return static_cast<int>(FByType.size()); }

private:
    std::map<std::string, std::unique_ptr<TPageCompSummary>, TTextLess> FByType;
    std::map<std::string, const TPageCompSummary*, TTextLess> FByName;
};

/// Adds a kind to the current library.
template <class TKind>
void RegisterPageComp(std::string_view kindName, std::string_view typeKey) {
    TPageCompLibrary::Instance().Add(std::string(kindName), std::string(typeKey),
                                     []() -> std::unique_ptr<TPageComp> { return std::make_unique<TKind>(); });
}
