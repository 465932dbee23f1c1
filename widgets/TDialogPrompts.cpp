#include "widgets/TDialogPrompts.h"

#include <vector>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "core/UnitUtils/Unicode.h"
#include "widgets/Application.h"
#include "widgets/TModal.h"

namespace {

struct TMessageStyle {
    QMessageBox::Icon Icon;
    std::vector<QMessageBox::StandardButton> Buttons;  ///< the last one is the way out
};

TMessageStyle StyleOf(TMessageKind kind) {
    switch (kind) {
    case TMessageKind::Information:
    case TMessageKind::Notice: return {QMessageBox::Information, {QMessageBox::Ok}};
    case TMessageKind::YesNo: return {QMessageBox::Question, {QMessageBox::Yes, QMessageBox::No}};
    case TMessageKind::YesNoCancel:
        return {QMessageBox::Question, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}};
    case TMessageKind::Warning: return {QMessageBox::Warning, {QMessageBox::Ok}};
    default: return {QMessageBox::NoIcon, {QMessageBox::Ok}};
    }
}

TMessageButton AnswerOf(int button) {
    switch (button) {
    case QMessageBox::Yes: return TMessageButton::Yes;
    case QMessageBox::No: return TMessageButton::No;
    case QMessageBox::Cancel: return TMessageButton::Cancel;
    default: return TMessageButton::Ok;
    }
}

void ApplyStyle(QMessageBox& box, const TMessageStyle& style, int defaultButton) {
    box.setIcon(style.Icon);
    for (const QMessageBox::StandardButton button : style.Buttons) {
        box.addButton(button);
    }
    const bool exists = defaultButton >= 1 && defaultButton <= std::ssize(style.Buttons);
    box.setDefaultButton(style.Buttons[exists ? defaultButton - 1 : 0]);
    box.setEscapeButton(style.Buttons.back());
}

/// Gives the dialog its caption and brings it to the foreground.
void Present(QDialog& dialog, const char* name) {
    dialog.setObjectName(name);
    dialog.setWindowTitle(ToQString(ApplicationTitle()));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

class TFrmSecret final : public QDialog {
public:
    TFrmSecret(QString question, QWidget* owner) : QDialog(owner) {
        auto* lblQuestion = new QLabel(question.replace('&', "&&"));  // a label with a buddy reads "&" as a shortcut
        lblQuestion->setObjectName("lblQuestion");
        lblQuestion->setTextFormat(Qt::PlainText);
        lblQuestion->setWordWrap(true);
        lblQuestion->setBuddy(txtSecret);

        txtSecret->setObjectName("txtSecret");
        txtSecret->setEchoMode(QLineEdit::Password);
        txtSecret->setMinimumWidth(360);

        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(lblQuestion);
        layout->addWidget(txtSecret);
        layout->addWidget(NewButtons());
    }

    std::string Secret() const { return ToText(txtSecret->text()); }

private:
    QDialogButtonBox* NewButtons() {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        return buttons;
    }

    QLineEdit* txtSecret = new QLineEdit(this);
};

}  // namespace

TMessageButton TDialogPrompts::ShowMessage(const std::string& text, TMessageKind kind, const TMessageOptions& options) {
    const TMessageStyle style = StyleOf(kind);
    const TModal<QMessageBox> box(options.Owner ? options.Owner->window() : QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    box->setText(ToQString(text));
    ApplyStyle(*box, style, options.DefaultButton);
    // No program can block the whole desktop, so a system-modal box stays above it instead.
    box->setWindowFlag(Qt::WindowStaysOnTopHint, options.Topmost || options.SystemModal);
    Present(*box, "FrmMessage");

    const int button = box.ShowModal();
    return AnswerOf(button == QDialog::Rejected ? style.Buttons.back() : button);
}

std::optional<std::string> TDialogPrompts::AskSecret(const std::string& question) {
    const TModal<TFrmSecret> dialog(ToQString(question), QApplication::activeWindow());
    Present(*dialog, "FrmSecret");
    if (dialog.ShowModal() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog->Secret();
}
