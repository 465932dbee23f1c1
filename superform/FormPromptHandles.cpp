#include "superform/FormPromptHandles.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include "core/UnitUtils/Unicode.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "widgets/TModal.h"

using namespace std::chrono_literals;

TFrmPromptHandles::TFrmPromptHandles(std::string ownHandle, THandleListProvider listProvider, QWidget* owner)
    : QDialog(owner, Qt::WindowStaysOnTopHint),
      lstTarget(new QListWidget(this)),
      cmdOK(new QPushButton("Enviar", this)),
      cmdCancel(new QPushButton("Cancelar", this)),
      FOwnHandle(std::move(ownHandle)),
      FListProvider(std::move(listProvider)),
      FPolling("ExchangePromptHandles", [this] { Refresh(); }, {.Delay = 1s, .Loop = true, .Start = true}) {
    setObjectName("FrmPromptHandles");
    setWindowTitle("Selecione o destino:");
    lstTarget->setObjectName("lstTarget");
    lstTarget->setAccessibleName(windowTitle());
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel->setObjectName("cmdCancel");

    auto* grid = new QGridLayout(this);
    grid->addWidget(lstTarget, 0, 0, 1, 3);
    grid->addWidget(cmdOK, 1, 1);
    grid->addWidget(cmdCancel, 1, 2);
    grid->setColumnStretch(0, 1);
    resize(306, 187);

    connect(lstTarget, &QListWidget::doubleClicked, this, &TFrmPromptHandles::lstTargetDblClick);
    connect(cmdOK, &QPushButton::clicked, this, &TFrmPromptHandles::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::string TFrmPromptHandles::SelectedHandle() const {
    const QList<QListWidgetItem*> selected = lstTarget->selectedItems();
    return selected.isEmpty() ? std::string() : FHandles.at(lstTarget->row(selected.first()));
}

void TFrmPromptHandles::lstTargetDblClick() {
    accept();
}

void TFrmPromptHandles::cmdOKClick() {
    if (!lstTarget->selectedItems().isEmpty()) {
        accept();
    }
}

/// A damaged list is passed over in silence, as its message would come back every second.
void TFrmPromptHandles::Refresh() {
    TXmlDoc list;
    if (FListProvider && list.TryLoadFromString(FListProvider()) && list.PeekAttributeText("Version") != FVersion) {
        ShowList(list);
    }
}

void TFrmPromptHandles::ShowList(const TXmlDoc& list) {
    FVersion = list.PeekAttributeText("Version");
    lstTarget->clear();
    FHandles.clear();
    for (const TXmlDoc& participant : list.Children()) {
        const std::string& handle = participant.PeekAttributeText("Handle");
        const std::string& caption = participant.PeekAttributeText("Caption");
        if (handle != FOwnHandle && !caption.empty()) {
            FHandles.push_back(handle);
            lstTarget->addItem(ToQString(caption));
        }
    }
}

std::string PromptExchangeTarget(const std::string& ownHandle, const THandleListProvider& listProvider,
                                 QWidget* owner) {
    const TModal<TFrmPromptHandles> picker(ownHandle, listProvider, owner);
    return picker.ShowModal() == QDialog::Accepted ? picker->SelectedHandle() : std::string();
}
