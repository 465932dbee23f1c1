#pragma once

/// The numbers of the print dialog's texts in the picture box's table "SuperFormPicture".
namespace PrintText {
constexpr int Caption = 22;
constexpr int PrinterGroup = 23;
constexpr int Print = 30;
constexpr int Cancel = 31;
constexpr int FirstPosition = 33;  ///< to 41, top left to bottom right, row by row
constexpr int Configure = 42;
constexpr int PageRange = 80;
constexpr int To = 81;
constexpr int OptionsGroup = 82;
constexpr int PagesGroup = 83;
constexpr int SizeLabel = 84;
constexpr int OriginalSize = 85;
constexpr int ProportionalResize = 86;
constexpr int Resize = 87;
constexpr int PositionLabel = 88;
constexpr int AllPages = 89;     ///< a format: the page count
constexpr int CurrentPage = 90;  ///< a format: the current page
constexpr int NoPrinter = 130;
constexpr int PrinterLine = 131;  ///< a format: the printer's name and the paper's
}  // namespace PrintText
