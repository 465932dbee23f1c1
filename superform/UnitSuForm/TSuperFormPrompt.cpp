#include "superform/UnitSuForm/TSuperFormPrompt.h"

#include <QIcon>

#include "core/UnitUtils/Unicode.h"
#include "superform/UnitSuForm/TSuperFormWindow.h"
#include "widgets/UnitUtils/Forms.h"

namespace {

constexpr QSize Margin(10, 10);

bool BeginsWith(const TNameValueList* list, std::string_view line) {
    return list && !list->Items().empty() && list->Items().front() == line;
}

}  // namespace

TPromptResult ShowSuperFormPrompt(std::string_view text, TPromptOptions options) {
    auto owned = std::make_unique<TSuperFormPrompt>();
    TSuperFormPrompt& prompt = *owned;
    const bool modal = options.Modal;
    TPromptResult result = prompt.Execute(text, std::move(options));
    if (!modal) {
        prompt.FSelf = std::move(owned);
    }
    return result;
}

TSuperFormPrompt::TSuperFormPrompt()
    : FWindow(std::make_unique<TSuperFormWindow>()),
      FCloseTask("SuperFormPrompterAsyncClose", [this] { AsyncClose(); }) {}

TSuperFormPrompt::~TSuperFormPrompt() = default;

QWidget& TSuperFormPrompt::Window() const {
    return *FWindow;
}

TPromptResult TSuperFormPrompt::Execute(std::string_view text, TPromptOptions options) {
    FOptions = std::move(options);
    Load(text);
    FIsOpen = true;
    if (FOptions.Modal) {
        return RunModally();
    }
    QObject::connect(FWindow.get(), &QDialog::finished, FWindow.get(), [this] { CloseDialog(false); });
    FWindow->show();
    return {};
}

void TSuperFormPrompt::Load(std::string_view text) {
    TSuperForm& form = FWindow->Form();
    form.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    form.OnQueryValue = FOptions.OnQueryValue;
    form.OnMacro = std::bind_front(&TSuperFormPrompt::HandleMacro, this);
    form.LoadFromText(text);
    FWindow->resize((form.GetDefaultSize() + Margin).boundedTo({QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}));
    PlaceFormRandomly(*FWindow);
    FWindow->setWindowTitle(ToQString(form.GetTitle()));
    FWindow->setWindowIcon(form.GetIcon());
}

TPromptResult TSuperFormPrompt::RunModally() {
    const bool accepted = FWindow->exec() == QDialog::Accepted;
    TSuperForm& form = FWindow->Form();
    form.CollectData();
    return {accepted, (FOptions.DataOnly ? form.Document().Item("Data") : form.Document()).SaveToString()};
}

void TSuperFormPrompt::CloseDialog(bool accept) {
    if (!FIsOpen) {
        return;
    }
    if (FOptions.Modal) {
        FWindow->done(accept ? QDialog::Accepted : QDialog::Rejected);
    } else {
        FCloseTask.Start();
    }
}

void TSuperFormPrompt::HandleMacro(TSuperForm& sender, TFormViewer* viewer, TNameValueList* params,
                                   TNameValueList* macroArgs) {
    const auto asks = [&](std::string_view word) { return BeginsWith(params, word) || BeginsWith(macroArgs, word); };
    if (asks("Close") || asks("Cancel")) {
        CloseDialog(asks("Close"));
    } else if (const TMacroEvent handler = FOptions.OnMacro) {
        handler(sender, viewer, params, macroArgs);
    }
}

void TSuperFormPrompt::AsyncClose() {
    const std::unique_ptr<TSuperFormPrompt> self = std::move(FSelf);
    FWindow->hide();
    if (const TMacroEvent handler = std::exchange(FOptions.OnMacro, {})) {
        handler(FWindow->Form(), nullptr, nullptr, nullptr);
    }
}
