// The grid's controls. Records.cpp holds what it does with its records.

#include "superform/UnitDataFormGrid/TDataFormGrid.h"

#include <QBoxLayout>
#include <QToolButton>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "superform/UnitDataFormGrid/TRecordList.h"
#include "superform/UnitDocker/TDockableForm.h"
#include "superform/UnitDocker/TDocker.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitSuForm/TSuperForm.h"
#include "superform/UserActions.h"

namespace {

constexpr int ToolbarHeight = 30;
constexpr std::string_view EditorWindow = "SuperForm";

/// What a TFormViewer or a TSuperForm answers; none for any other widget.
TValueAnswer Ask(QWidget& widget, const TValueQuery& query) {
    if (auto* viewer = dynamic_cast<TFormViewer*>(&widget)) {
        return viewer->QueryValue(query);
    }
    auto* form = dynamic_cast<TSuperForm*>(&widget);
    return form ? form->QueryValue(query) : TValueAnswer();
}

}  // namespace

TDataFormGrid::TDataFormGrid(QWidget* parent)
    : QFrame(parent),
      FToolbar(new QWidget(this)),
      FList(new TRecordList(this)),
      FBottomPanel(new QWidget(this)),
      FEditor(new TSuperForm(FBottomPanel)) {
    BuildToolbar();
    BuildEditor();
    FList->setObjectName("lstRecords");
    FList->OnOpen = [this] { OpenSelectedRecord(); };
    FList->OnInsert = [this] { NewRecord(); };
    FList->OnDelete = [this] { DeleteSelectedRecord(); };
    SetLanguage(0);
}

TDataFormGrid::~TDataFormGrid() {
    delete FEditor;  // while its events still have a grid to go to
}

void TDataFormGrid::BuildToolbar() {
    FToolbar->setObjectName("pnlToolbar");
    cmdNew = NewSpeedButton(*FToolbar, "cmdNew", "SuperFormDataGridNew", [this] { NewRecord(); });
    cmdSave = NewSpeedButton(*FToolbar, "cmdSave", "SuperFormDataGridSave", [this] { SaveRecord(); });
    cmdDelete = NewSpeedButton(*FToolbar, "cmdDelete", "SuperFormDataGridDelete", [this] { DeleteSelectedRecord(); });
    cmdNew->setGeometry(3, 4, 24, 22);
    cmdSave->setGeometry(28, 4, 24, 22);
    cmdDelete->setGeometry(56, 4, 24, 22);
}

void TDataFormGrid::BuildEditor() {
    FBottomPanel->setObjectName("pnlEditor");
    auto* fill = new QVBoxLayout(FBottomPanel);
    fill->setContentsMargins({});
    fill->addWidget(FEditor);
    FEditor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    FEditor->OnChange = [this](TSuperForm&) { Changed(); };
    FEditor->OnQueryValue = std::bind_front(&TDataFormGrid::QueryOutwards, this);
    FEditor->OnMacro = [this](TSuperForm&, TFormViewer*, TNameValueList*, TNameValueList* macroArgs) {
        DoEditorAction(*macroArgs);
    };
}

void TDataFormGrid::SetLanguage(int language) {
    const TResourceStringTable texts = ResourceCenter().GetStringTable("SuperFormDataGrid", LanguageCode(language));
    SetHint(*cmdNew, texts.Get("cmdNew"));
    SetHint(*cmdSave, texts.Get("cmdSave"));
    SetHint(*cmdDelete, texts.Get("cmdDelete"));
}

void TDataFormGrid::SetShowToolbar(bool show) {
    FToolbar->setVisible(show);
    Realign();
}

void TDataFormGrid::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    SetShowToolbar(!readOnly);
    FEditor->SetReadOnly(readOnly);
}

void TDataFormGrid::SetShowDocker(bool show) {
    if (show && !FDocker) {
        CreateDocker();
    } else if (!show && FDocker) {
        FreeDocker();
    }
    Realign();
}

void TDataFormGrid::CreateDocker() {
    FDocker = new TDocker(this);
    FDocker->SetListView(*FList);
    FDocker->AddForm(std::string(EditorWindow), "Documento", TDockSide::None, *FBottomPanel);
    FDocker->OnFormHide = [this](const std::string&) { RunUserAction([this] { SaveRecord(); }); };
    FDocker->show();
}

/// Not at once, since the script that asks for this may be running in an event of the docker.
void TDataFormGrid::FreeDocker() {
    for (QWidget* control : {static_cast<QWidget*>(FList), FBottomPanel}) {
        control->setParent(this);
        control->show();
    }
    FDocker->hide();
    std::exchange(FDocker, nullptr)->deleteLater();
}

/// The editor takes the size of the guide form that it shows, and keeps its size when it shows none.
void TDataFormGrid::FitEditor() {
    if (const TFormViewer* guide = FEditor->FindViewerByClass("Guide")) {
        SetEditorSize(guide->size());
    }
}

void TDataFormGrid::SetEditorSize(const QSize& size) {
    FEditorSize = size;
    if (TDockableForm* window = FDocker ? FDocker->FindForm(EditorWindow) : nullptr; window && window->isWindow()) {
        window->SetClientSize(size);
    }
    Realign();
}

void TDataFormGrid::Realign() {
    QRect free = contentsRect();
    if (!FToolbar->isHidden()) {
        FToolbar->setGeometry(free.left(), free.top(), free.width(), ToolbarHeight);
        free.setTop(free.top() + ToolbarHeight);
    }
    if (FDocker) {
        FDocker->setGeometry(free);
        FDocker->Realign();
        return;
    }
    const int editorHeight = std::min(FEditorSize ? FEditorSize->height() : 0, free.height());
    FList->setGeometry(free.adjusted(0, 0, 0, -editorHeight));
    FBottomPanel->setGeometry(free.adjusted(0, free.height() - editorHeight, 0, 0));
}

void TDataFormGrid::resizeEvent(QResizeEvent* /*event*/) {
    Realign();
}

void TDataFormGrid::LoadEditor(const std::string& text) {
    const QPointer<TDataFormGrid> self(this);
    FEditor->hide();
    try {
        FEditor->LoadFromText(text);
    } catch (const std::exception&) {
        // The form is shown as far as it was built.
    }
    if (!self) {
        return;
    }
    if (FReadOnly) {
        FEditor->SetReadOnly(true);
    }
    if (!FEditorSize) {
        SetEditorSize(FEditor->GetDefaultSize());  // until a guide form gives it another
        FitEditor();
    }
    FEditor->show();
    if (FDocker) {
        FDocker->ShowForm(EditorWindow);
    }
}

TValueAnswer TDataFormGrid::QueryValue(const TValueQuery& query) {
    if (query.ValueType != TValueType::Grid) {
        return {};
    }
    Realign();
    return FList->GridDocumentText();
}

TValueAnswer TDataFormGrid::QueryOutwards(const TValueQuery& query) const {
    for (QPointer<QWidget> outer = parentWidget(); outer; outer = outer ? outer->parentWidget() : nullptr) {
        if (TValueAnswer answer = Ask(*outer, query)) {
            return answer;
        }
    }
    return {};
}

void TDataFormGrid::RaiseEvent(std::string_view eventName) const {
    if (OnControlEvent) {
        OnControlEvent(eventName);
    }
}

void TDataFormGrid::Changed() const {
    if (OnChange) {
        OnChange();
    }
}
