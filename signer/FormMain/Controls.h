#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "widgets/UnitUtils/Controls.h"

class QComboBox;
class QLabel;
class QWidget;

// What only this window does to its controls.

namespace signer {

// The window's geometry is fixed, while its font is the desktop's. These make a control's font smaller, as far as its
// text needs to be seen whole.
void SetFittedText(QLabel& label, std::string_view text);
void FitFontToItems(QComboBox& combo, const std::vector<std::string_view>& items);

/// Adds an item where it belongs in a sorted list, behind its equals, and answers its position.
int AddSorted(QComboBox& combo, std::string_view text, int data = 0);

/// Has the Enter key do that, and nothing else, in the control.
void OnEnterKey(QWidget& control, std::function<void()> handler);

}  // namespace signer
