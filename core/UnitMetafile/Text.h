#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <QRectF>
#include <QString>

namespace metafile {

class TCanvas;

struct TText {
    static constexpr std::uint32_t FillsBox = 0x2;
    static constexpr std::uint32_t ClipsToBox = 0x4;

    QPointF Origin;
    QString Characters;
    std::vector<double> Advances;  ///< from each character to the next; the font's own unless there is one for each
    std::uint32_t Options = 0;
    QRectF Box;
};

/// Draws one line in the canvas's font, colours and alignment.
void DrawText(TCanvas& canvas, const TText& text);

/// The text of UTF-16LE bytes.
QString WideText(std::string_view bytes);

/// The text before the first NUL.
QString UpToNul(const QString& text);

}  // namespace metafile
