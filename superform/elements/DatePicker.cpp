// "Date".

#include <map>
#include <utility>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>

#include "core/UnitUtils/LocaleDateTime.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/elements/DateValues.h"
#include "superform/elements/StandardElements.h"

namespace {

QDate DayOf(TDateTime moment) {
    const TDateTimeFields fields = DecodeDateTime(moment).value_or(TDateTimeFields());
    return {fields.Year, fields.Month, fields.Day};
}

struct TCalendarColor {
    std::string_view Name;
    QPalette::ColorRole Role;
    QPalette::ColorGroup Group = QPalette::All;
    const char* Child = nullptr;  ///< of the calendar; none for the calendar itself
};

constexpr const char* CalendarTitle = "qt_calendar_navigationbar";

constexpr TCalendarColor CalendarColors[] = {
    {"BackColor", QPalette::Window},
    {"CalBackColor", QPalette::Base},
    {"CalTitleBackColor", QPalette::Highlight, QPalette::All, CalendarTitle},
    {"CalTitleColor", QPalette::HighlightedText, QPalette::All, CalendarTitle},
    {"CalTextColor", QPalette::Text, QPalette::Active},
    {"CalTextColor", QPalette::Text, QPalette::Inactive},
    {"CalTrailColor", QPalette::Text, QPalette::Disabled},
};

/// A date edit with a calendar, which can also be blank. From there, the keys and the calendar start at today.
class TDateTimePicker : public QDateEdit {
public:
    explicit TDateTimePicker(QWidget* parent) : QDateEdit(parent) {
        setTimeSpec(Qt::UTC);  // where every day has a midnight
        setDisplayFormat(LocaleDatePattern());
        setCalendarPopup(true);
        setMinimumDate(DayOf(EmptyDate));
        setSpecialValueText(" ");
        SetMoment(Now());
    }

    /// `EmptyDate` when blank.
    TDateTime Moment() const {
        return EncodeDateTime({date().year(), date().month(), date().day()}).value_or(EmptyDate);
    }
    void SetMoment(TDateTime moment) { setDate(DayOf(moment)); }
    bool IsBlank() const { return date() == minimumDate(); }

    /// Waits for the first click, since a calendar is slow to make and most are never opened.
    void SetCalendarColor(const TCalendarColor& part, const QColor& color) { FPendingColors[&part] = color; }

    void stepBy(int steps) override {
        if (IsBlank()) {
            SetMoment(Now());
        } else {
            QDateEdit::stepBy(steps);
        }
    }

protected:
    StepEnabled stepEnabled() const override {
        return IsBlank() ? StepUpEnabled | StepDownEnabled : QDateEdit::stepEnabled();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (IsBlank() && event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) {
            SetMoment(Now());
            setSelectedSection(sectionAt(0));
        }
        QDateEdit::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override {
        for (const auto& [part, color] : std::exchange(FPendingColors, {})) {
            ApplyCalendarColor(*part, color);
        }
        QDateEdit::mousePressEvent(event);
        if (IsBlank() && calendarWidget()->isVisible()) {
            const QSignalBlocker quiet(calendarWidget());
            calendarWidget()->setSelectedDate(DayOf(Now()));
        }
    }

private:
    void ApplyCalendarColor(const TCalendarColor& row, const QColor& color) {
        QWidget* calendar = calendarWidget();
        calendar->window()->setAttribute(Qt::WA_WindowPropagation);  // the colours not named are the form's
        if (QWidget* part = row.Child ? calendar->findChild<QWidget*>(row.Child) : calendar) {
            QPalette palette = part->palette();
            palette.setColor(row.Group, row.Role, color);
            part->setPalette(palette);
        }
    }

    std::map<const TCalendarColor*, QColor> FPendingColors;
};

class TDateElement : public TElementOf<TDateTimePicker> {
public:
    explicit TDateElement(TFormViewer& viewer) : TElementOf(viewer, {186, 21}) {
        Control().setMaximumSize(MaxButtonSize);
        connect(&Control(), &QDateEdit::dateChanged, this, [this] { Changed(); });
    }

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TDateElement> table{{"ForeColor", ApplyForeColor}, {"TabStop", ApplyTabStop}};
        table.Apply(*this, attribute);
        ApplyFont(Control(), attribute);
        for (const TCalendarColor& row : CalendarColors) {
            if (row.Name == attribute.Name && attribute.Color) {
                Control().SetCalendarColor(row, *attribute.Color);
            }
        }
    }

    std::string GetValue() override { return DateTimeToText(TDateTimeKind::Date, Control().Moment()); }
    std::string GetText() override { return Control().IsBlank() ? "" : DateToLocaleText(Control().Moment()); }

    void SetValue(const std::string& value) override {
        QSignalBlocker quiet(Control());
        Control().SetMoment(ReadDateValue(value).value_or(EmptyDate));
        quiet.unblock();
        Changed();
    }

    void SetReadOnly(bool readOnly) override { Control().setEnabled(!readOnly); }
};

}  // namespace

void RegisterDatePicker(TElementTypes& types) {
    types.Register<TDateElement>("Date");
}
