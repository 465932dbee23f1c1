#include "superform/Attributes.h"

#include <algorithm>
#include <charconv>

#include "core/UnitUtils/Unicode.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"

namespace {

constexpr int MaxFontSize = 1000;

constexpr std::pair<std::string_view, void (QFont::*)(bool)> FontStyles[] = {
    {"FontBold", &QFont::setBold},
    {"FontItalic", &QFont::setItalic},
    {"FontUnderlined", &QFont::setUnderline},
    {"FontStrikeThrough", &QFont::setStrikeOut},
};

bool CanBeToldApart(const QColor& a, const QColor& b) {
    return std::abs(qGray(a.rgb()) - qGray(b.rgb())) > 24;
}

/// A disabled control keeps its grey.
void SetTextColor(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
}

/// A form has one text colour for surfaces and fields alike. A field takes it unless it would vanish there, as the
/// white of a dark form does in a white edit, or as the tick of a check box.
void AdaptFieldText(QPalette& palette) {
    const QColor wanted = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor field = palette.color(QPalette::Active, QPalette::Base);
    const QColor opposite = qGray(field.rgb()) < 128 ? Qt::white : Qt::black;
    SetTextColor(palette, QPalette::Text, CanBeToldApart(wanted, field) ? wanted : opposite);
}

}  // namespace

void SetBackColor(QWidget& widget, const std::optional<QColor>& color) {
    if (color) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, *color);
        widget.setPalette(palette);
    }
}

void SetForeColor(QWidget& widget, const std::optional<QColor>& color) {
    if (color) {
        QPalette palette = widget.palette();
        SetTextColor(palette, QPalette::WindowText, *color);
        AdaptFieldText(palette);
        widget.setPalette(palette);
    }
}

void ApplyBackColor(TFormElement& element, const TAttribute& attribute) {
    SetBackColor(element.Control(), attribute.Color);
    if (attribute.Color) {
        element.Control().setAutoFillBackground(true);
    }
}

void ApplyTextBackColor(TFormElement& element, const TAttribute& attribute) {
    if (attribute.Color) {
        QPalette palette = element.Control().palette();
        palette.setColor(QPalette::Base, *attribute.Color);
        AdaptFieldText(palette);
        element.Control().setPalette(palette);
    }
}

void ApplyForeColor(TFormElement& element, const TAttribute& attribute) {
    SetForeColor(element.Control(), attribute.Color);
}

void ApplyTabStop(TFormElement& element, const TAttribute& attribute) {
    element.Control().setFocusPolicy(attribute.IsOn ? Qt::StrongFocus : Qt::ClickFocus);
}

void ApplyBorder(TFormElement& element, const TAttribute& attribute) {
    if (auto* frame = qobject_cast<QFrame*>(&element.Control())) {
        const bool isFlat = element.Viewer() && !element.Viewer()->Ctl3D();
        const int border = isFlat ? QFrame::Box | QFrame::Plain : QFrame::StyledPanel | QFrame::Sunken;
        frame->setFrameStyle(attribute.IsOn ? border : QFrame::NoFrame);
    }
}

void ApplyFont(QWidget& control, const TAttribute& attribute) {
    const auto* style = std::ranges::find(FontStyles, attribute.Name, [](const auto& row) { return row.first; });
    QFont font = control.font();
    if (attribute.Name == "FontName") {
        font.setFamily(ToQString(attribute.Value));
    } else if (const int size = LeadingNumber(attribute.Value).value_or(0); attribute.Name == "FontSize" && size > 0) {
        font.setPointSize(std::min(size, MaxFontSize));
    } else if (style != std::end(FontStyles) && attribute.IsOn) {
        (font.*style->second)(true);
    } else {
        return;
    }
    control.setFont(font);
}

std::optional<int> LeadingNumber(std::string_view text) {
    int number = 0;
    const bool isNumber = std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc();
    return isNumber && !text.starts_with('-') ? std::optional(number) : std::nullopt;
}
