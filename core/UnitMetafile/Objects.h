#pragma once

#include <cstdint>
#include <variant>

#include <QBrush>
#include <QPen>
#include <QString>

#include "core/UnitMetafile/TRecord.h"

namespace metafile {

struct TFont {
    double Height = 0;  ///< of a line when positive, of the letters when negative; 0 for an ordinary size
    double Angle = 0;   ///< degrees, anticlockwise
    int Weight = 0;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QString Family;
};

/// What a metafile creates and then selects to draw with. The empty kind stands for those that we do not use.
using TObject = std::variant<std::monostate, QPen, QBrush, TFont>;

/// The width is in the records' units; 0 is always one pixel.
QPen MakePen(std::uint32_t style, double width, const QColor& color);

QBrush MakeBrush(std::uint32_t style, const QColor& color, std::uint32_t hatch);

/// A font's fields up to its family. The numbers are of 16 bits in a WMF and of 32 in an EMF.
template <class TNumber>
TFont ReadFont(TRecord& record) {
    TFont font;
    font.Height = record.Read<TNumber>();
    font.Angle = record.Skip(sizeof(TNumber)).template Read<TNumber>() / 10.0;
    font.Weight = record.Skip(sizeof(TNumber)).template Read<TNumber>();
    font.Italic = record.UInt8() != 0;
    font.Underline = record.UInt8() != 0;
    font.StrikeOut = record.UInt8() != 0;
    record.Skip(5);
    return font;
}

/// One of the objects that an EMF may select without creating it.
TObject StockObject(std::uint32_t number);

}  // namespace metafile
