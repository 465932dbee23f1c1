#pragma once

#include <QRectF>

class QPainter;
class QPaintDevice;
class QTextDocument;

/// How much of a range fitted into an area.
struct TFormattedRange {
    int End = 0;        ///< the position of the first character that did not fit; the range's end when all did
    double Height = 0;  ///< the height that the lines used, in pixels of the device
};

/// Lays out the document's characters from `from` up to `to` (-1: to the end) for the device, as wide as the area, and
/// takes the whole lines that fit into its height. With a painter (which paints on that device) it draws them into
/// the area; without one it only measures. A range that starts inside a paragraph starts with the line that holds
/// `from`; one that ends inside a line draws that line only as far as `to`. One line is taken even when it is taller
/// than the area, so that a caller that goes on from `End` always moves forward until the range is done. A call lays
/// out about as much of the document as fits into the area, so that formatting page after page costs the document
/// once.
TFormattedRange FormatRange(const QTextDocument& document, QPaintDevice& device, QPainter* painter, const QRectF& area,
                            int from, int to = -1);
