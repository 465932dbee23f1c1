#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>

class QWidget;
class TFormElement;

/// One attribute of an element, as its form reads it.
struct TAttribute {
    std::string_view Name;
    const std::string& Value;
    bool IsOn = false;            ///< the value is the form's text for a flag that is on
    std::optional<QColor> Color;  ///< for a name that ends in "Color" or "Background", when the value is one
};

/// The attributes that an element type knows:
///
///     void ApplyAttribute(const TAttribute& attribute) override {
///         static const TAttributeTable<TChartElement> table{
///             {"BackColor", ApplyBackColor},
///             {"View3D", [](auto& self, const auto& a) { self.Control().SetView3D(a.IsOn); }},
///         };
///         table.Apply(*this, attribute);
///     }
template <class TElement>
class TAttributeTable {
public:
    struct TRow {
        std::string_view Name;
        std::function<void(TElement&, const TAttribute&)> Apply;
    };

    TAttributeTable(std::initializer_list<TRow> rows) : FRows(rows) {}

    /// Ignores an attribute that has no row.
    void Apply(TElement& element, const TAttribute& attribute) const {
        for (const TRow& row : FRows) {
            if (row.Name == attribute.Name) {
                row.Apply(element, attribute);
            }
        }
    }

private:
    std::vector<TRow> FRows;
};

// The attributes that many types share.

/// The control's surface, which the controls inside it take on.
void ApplyBackColor(TFormElement& element, const TAttribute& attribute);

/// The area in which an edit or a list shows its text.
void ApplyTextBackColor(TFormElement& element, const TAttribute& attribute);

void ApplyForeColor(TFormElement& element, const TAttribute& attribute);
void ApplyTabStop(TFormElement& element, const TAttribute& attribute);

/// For a control that is a QFrame.
void ApplyBorder(TFormElement& element, const TAttribute& attribute);

/// Stands beside the table, as it picks its attributes itself: "FontName", "FontSize", and the four styles, which are
/// only ever added.
void ApplyFont(QWidget& control, const TAttribute& attribute);

// The same for a widget that is no element's control. Without a colour they do nothing.
void SetBackColor(QWidget& widget, const std::optional<QColor>& color);
void SetForeColor(QWidget& widget, const std::optional<QColor>& color);

/// The number that the text begins with; none when it begins with no digit.
std::optional<int> LeadingNumber(std::string_view text);
