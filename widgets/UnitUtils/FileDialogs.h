#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QStringList>

class QWidget;

/// Qt's form of a filter such as "Pictures|*.bmp;*.png|All files|*.*": "Pictures (*.bmp *.png)" and "All files (*)".
QStringList ToNameFilters(std::string_view filter);

/// A question for a file. Like a control of a form, it can be kept and asked again: `FileName` and `FilterIndex` then
/// hold the last choice.
struct TFileDialog {
    QWidget* Owner = nullptr;  ///< the active window when there is none
    std::string Name;          ///< the dialog's object name
    std::string Title;
    std::string Filter;      ///< descriptions and masks, between vertical bars
    int FilterIndex = 1;     ///< the selected filter, from 1
    std::string DefaultExt;  ///< added to a name that is typed without an extension
    std::string FileName;    ///< the file to propose, or a folder to start in

    /// An existing file; none when the user declines.
    std::optional<std::string> AskToOpen();

    /// Existing files; empty when the user declines.
    std::vector<std::string> AskToOpenSeveral();

    /// A name to write to, after a warning when the file exists; none when the user declines.
    std::optional<std::string> AskToSave();
};

/// Lets the user choose a folder, starting at the initial one. The empty text when the user declines.
std::string BrowseForFolder(std::string_view title, const std::string& initialFolder = {});
