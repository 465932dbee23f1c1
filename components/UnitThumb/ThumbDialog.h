#pragma once

#include <string>
#include <vector>

class QIcon;
class QWidget;

/// The picture picker with thumbnails: a folder tree, the folder's pictures as thumbnails, and OK. The user may choose
/// several. False, with the files as they were, when the user cancels or chooses none.
bool PickPicturesWithThumbs(int language, std::vector<std::string>& files, const QIcon& icon,
                            QWidget* parent = nullptr);
