#pragma once

#include <string>
#include <vector>

class QIcon;
class QWidget;

/// The picture picker with thumbnails: a folder tree, the folder's pictures as thumbnails, and OK. The user may choose
/// several. True when the user confirms, with the files chosen, which may be none; false, with the files as they were,
/// when the user cancels.
bool PickPicturesWithThumbs(int language, std::vector<std::string>& files, const QIcon& icon,
                            QWidget* parent = nullptr);
