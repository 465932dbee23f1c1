#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <QtEndian>

namespace metafile {

class EMetafileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A cursor over little-endian fields that it does not own. Reading past their end raises EMetafileError.
class TRecord {
public:
    explicit TRecord(std::string_view bytes) : FBytes(bytes) {}

    /// A part by its offset from the start, wherever the cursor is.
    std::string_view Part(std::uint64_t offset, std::uint64_t size) const {
        if (offset > FBytes.size() || size > FBytes.size() - offset) {
            throw EMetafileError("a record is cut short");
        }
        return FBytes.substr(offset, size);
    }

    std::string_view Take(std::uint64_t size) {
        const std::string_view taken = Part(FCursor, size);
        FCursor += size;
        return taken;
    }

    std::string_view Rest() const { return FBytes.substr(FCursor); }

    TRecord& Skip(std::uint64_t size) {
        Take(size);
        return *this;
    }

    template <class T>
    T Read() {
        return qFromLittleEndian<T>(Take(sizeof(T)).data());
    }

    std::uint8_t UInt8() { return Read<std::uint8_t>(); }
    std::uint16_t UInt16() { return Read<std::uint16_t>(); }
    std::uint32_t UInt32() { return Read<std::uint32_t>(); }
    std::int16_t Int16() { return Read<std::int16_t>(); }
    std::int32_t Int32() { return Read<std::int32_t>(); }

    QColor Color() {
        const std::string_view bytes = Take(4);
        return qRgb(bytes[0], bytes[1], bytes[2]);
    }

    template <class TCoordinate>
    QPointF Point() {
        const double x = Read<TCoordinate>();
        return {x, static_cast<double>(Read<TCoordinate>())};
    }

    template <class TCoordinate>
    QSizeF Size() {
        const QPointF extent = Point<TCoordinate>();
        return {extent.x(), extent.y()};
    }

    /// Left, top, right and bottom.
    template <class TCoordinate>
    QRectF Rect() {
        const QPointF corner = Point<TCoordinate>();
        return {corner, Point<TCoordinate>()};
    }

    template <class TCoordinate>
    QPolygonF Points(std::uint64_t count) {
        QPolygonF points;
        while (count-- > 0) {
            points += Point<TCoordinate>();
        }
        return points;
    }

private:
    std::string_view FBytes;
    std::size_t FCursor = 0;
};

}  // namespace metafile
