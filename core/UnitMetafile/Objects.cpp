#include "core/UnitMetafile/Objects.h"

#include <array>
#include <cmath>

namespace metafile {
namespace {

/// The table's first entry stands in for a number that it lacks.
template <class T, std::size_t Size>
T Pick(const std::array<T, Size>& table, std::uint32_t number) {
    return table[number < Size ? number : 0];
}

}  // namespace

QPen MakePen(std::uint32_t style, double width, const QColor& color) {
    constexpr std::array Lines{Qt::SolidLine,      Qt::DashLine, Qt::DotLine,   Qt::DashDotLine,
                               Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine, Qt::DashLine};
    constexpr std::array Caps{Qt::RoundCap, Qt::SquareCap, Qt::FlatCap};
    constexpr std::array Joins{Qt::RoundJoin, Qt::BevelJoin, Qt::MiterJoin};
    return {color, std::abs(width), Pick(Lines, style & 0xF), Pick(Caps, style >> 8 & 0xF),
            Pick(Joins, style >> 12 & 0xF)};
}

QBrush MakeBrush(std::uint32_t style, const QColor& color, std::uint32_t hatch) {
    constexpr std::array Hatches{Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return {color, Pick(std::array{Qt::SolidPattern, Qt::NoBrush, Pick(Hatches, hatch)}, style)};
}

TObject StockObject(std::uint32_t number) {
    switch (number) {
    case 0: return QBrush(Qt::white);
    case 1: return QBrush(QColor(192, 192, 192));
    case 2: return QBrush(QColor(128, 128, 128));
    case 3: return QBrush(QColor(64, 64, 64));
    case 4: return QBrush(Qt::black);
    case 5: return QBrush();
    case 6: return QPen(Qt::white, 0);
    case 7: return QPen(Qt::black, 0);
    case 8: return QPen(Qt::NoPen);
    case 10:
    case 11:
    case 16: return TFont{.Family = "Monospace"};
    case 12:
    case 13:
    case 14:
    case 17: return TFont{};
    default: return {};
    }
}

}  // namespace metafile
