// "TextBox" and "MemoBox". Setting another text raises the change event, as typing does.

#include <limits>

#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProxyStyle>

#include "core/UnitUtils/LocaleDateTime.h"
#include "superform/TElementTypes.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/elements/DateValues.h"
#include "superform/elements/StandardElements.h"
#include "superform/elements/TKeptText.h"

namespace {

constexpr int Unlimited = std::numeric_limits<int>::max();

int MaxLengthOf(std::string_view size) {
    const int length = LeadingNumber(size).value_or(0);
    return length > 0 ? length : Unlimited;
}

class TPasswordStyle : public QProxyStyle {
public:
    TPasswordStyle(QObject& owner, QChar character) : FCharacter(character) { setParent(&owner); }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        return hint == SH_LineEdit_PasswordCharacter ? FCharacter.unicode()
                                                     : QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    QChar FCharacter;
};

class TTextBoxElement : public TElementOf<QLineEdit> {
public:
    explicit TTextBoxElement(TFormViewer& viewer) : TElementOf(viewer, {121, 21}) {
        Control().setMaxLength(FMaxLength);
        connect(&Control(), &QLineEdit::textChanged, this, [this] { Changed(); });
    }

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TTextBoxElement> table{
            {"Default", [](auto& self, auto& a) { self.Show(a.Value.substr(a.Value.starts_with("plain:") ? 6 : 0)); }},
            {"Size", [](auto& self, auto& a) { self.SetMaxLength(MaxLengthOf(a.Value)); }},
            {"Border", [](auto& self, auto& a) { self.Control().setFrame(a.IsOn); }},
            {"Locked", [](auto& self, auto& a) { self.SetReadOnly(a.IsOn); }},
            {"Password", [](auto& self, auto& a) { self.SetPassword(ToQString(a.Value)); }},
            {"BackColor", ApplyTextBackColor},
            {"ForeColor", ApplyForeColor},
            {"TabStop", ApplyTabStop},
        };
        table.Apply(*this, attribute);
        ApplyFont(Control(), attribute);
    }

    std::string GetValue() override {
        const std::string text = FKept.BytesOf(Control().text());
        return HoldsDate() ? NormalizeDateTimeText(text) : text;
    }

    void SetValue(const std::string& value) override { Show(HoldsDate() ? LocaleDateOf(value) : value); }
    void SetReadOnly(bool readOnly) override { Control().setReadOnly(readOnly); }

private:
    bool HoldsDate() const { return Attribute("Type") == "2"; }

    static std::string LocaleDateOf(std::string_view value) {
        const std::optional<TDateTime> date = ReadDateValue(value);
        return date ? DateToLocaleText(*date) : std::string();
    }

    void Show(const std::string& bytes) {
        const QString text = ToQString(bytes);
        const bool changes = text != Control().text();
        if (changes) {
            const QSignalBlocker quiet(Control());
            Control().setMaxLength(Unlimited);
            Control().setText(text);
            SetMaxLength(FMaxLength);
        }
        FKept.Keep(bytes, Control().text());
        if (changes) {
            Changed();
        }
    }

    /// The limit is on what the user types; a longer text that is there already is not cut.
    void SetMaxLength(int length) {
        FMaxLength = length;
        Control().setMaxLength(static_cast<int>(std::max<qsizetype>(length, Control().text().size())));
        if (!Control().hasFocus()) {
            Control().setCursorPosition(0);  // a long text shows its beginning
        }
    }

    void SetPassword(const QString& characters) {
        if (!characters.isEmpty()) {
            Control().setStyle(new TPasswordStyle(*this, characters.front()));
            Control().setEchoMode(QLineEdit::Password);
        }
    }

    TKeptText FKept;
    int FMaxLength = Unlimited;
};

/// Qt looks for the end of a word anew on each line that it fills, which takes minutes for a text such as base64.
QTextOption::WrapMode WrapModeFor(const QString& text) {
    constexpr qsizetype LongestWord = 5000;
    qsizetype length = 0;
    for (const QChar character : text) {
        length = character == ' ' || character == '\n' ? 0 : length + 1;
        if (length > LongestWord) {
            return QTextOption::WrapAnywhere;
        }
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

/// Takes no more from the user than its length allows.
class TMemo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    int MaxLength = Unlimited;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = event->text();
        const bool types = !text.isEmpty() && (text.front().isPrint() || text.front() == '\r');
        if (!types || event->modifiers() == Qt::ControlModifier || text.size() <= Room()) {
            QPlainTextEdit::keyPressEvent(event);
        }
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        event->setCommitString(event->commitString().left(Room()), event->replacementStart(),
                               event->replacementLength());
        QPlainTextEdit::inputMethodEvent(event);
    }

    void insertFromMimeData(const QMimeData* source) override {
        if (!isReadOnly()) {
            insertPlainText(source->text().left(Room()));
            ensureCursorVisible();
        }
    }

private:
    int Room() const {
        const int selected = textCursor().selectionEnd() - textCursor().selectionStart();
        return std::max(0, MaxLength - (document()->characterCount() - 1 - selected));
    }
};

class TMemoBoxElement : public TElementOf<TMemo> {
public:
    explicit TMemoBoxElement(TFormViewer& viewer) : TElementOf(viewer, {185, 89}) {
        Control().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Control().setTabChangesFocus(true);
        connect(&Control(), &QPlainTextEdit::textChanged, this, [this] { Changed(); });
    }

    void ApplyAttribute(const TAttribute& attribute) override {
        static const TAttributeTable<TMemoBoxElement> table{
            {"Default", [](auto& self, auto& a) { self.SetValue(DecodeString(a.Value, TEncoding::Detect)); }},
            {"Size", [](auto& self, auto& a) { self.Control().MaxLength = MaxLengthOf(a.Value); }},
            {"Locked", [](auto& self, auto& a) { self.SetReadOnly(a.IsOn); }},
            {"BackColor", ApplyTextBackColor},
            {"ForeColor", ApplyForeColor},
            {"Border", ApplyBorder},
            {"TabStop", ApplyTabStop},
        };
        table.Apply(*this, attribute);
        ApplyFont(Control(), attribute);
    }

    std::string GetValue() override { return FKept.BytesOf(Lines()); }

    void SetValue(const std::string& value) override {
        const QString before = Lines();
        if (const QString text = ToQString(value); text != before) {
            const QSignalBlocker quiet(Control());
            Control().clear();  // or the old text is laid out once more
            Control().setWordWrapMode(WrapModeFor(text));
            Control().setPlainText(text);
        }
        FKept.Keep(value, Lines());
        if (Lines() != before) {
            Changed();
        }
    }

    void SetReadOnly(bool readOnly) override { Control().setReadOnly(readOnly); }

private:
    /// With the line ends that records have.
    QString Lines() const { return Control().toPlainText().replace('\n', "\r\n"); }

    TKeptText FKept;
};

}  // namespace

void RegisterEdits(TElementTypes& types) {
    types.Register<TTextBoxElement>("TextBox");
    types.Register<TMemoBoxElement>("MemoBox");
}
