#pragma once

#include <string>

#include <QDialog>

#include "core/UnitResourceCenter/TResourceStringTable.h"

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;
class TThumbList;

/// The picker's window: the folder tree at the left, the chosen folder's name and its pictures as thumbnails at the
/// right, OK and Cancel below. A double click on a thumbnail opens the picture with the desktop's program for it.
class TFrmThumbDialog : public QDialog {
public:
    /// Starts in that folder, or else in the user's pictures folder or home.
    explicit TFrmThumbDialog(QWidget* parent = nullptr, const std::string& folder = {});

    /// 1 "pt", 2 "eg", 3 "sp", any other number the program's language.
    void SetLanguage(int language);

    /// Selects the folder in the tree, which shows its pictures. False when there is no such folder.
    bool SelectFolder(const std::string& path);

    /// The folder selected in the tree, without a slash at its end; empty when none is.
    std::string SelectedFolder() const;

    TThumbList& List() const { return *FList; }

private:
    void ShellTreeChange();

    QFileSystemModel* FFolders;
    QTreeView* FShellTree;
    QLabel* FTitle;
    TThumbList* FList;
    QPushButton* FOK;
    QPushButton* FCancel;
    TResourceStringTable FStringTable;
};
