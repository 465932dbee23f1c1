#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "core/UnitTaskCenter/TTask.h"

class QListWidget;
class TXmlDoc;

/// Answers the document text that lists the participants of the data exchange.
using THandleListProvider = std::function<std::string()>;

/// Lets the user pick the participant that a text goes to. It asks for the list every second, the first time a second
/// after it was made.
class TFrmPromptHandles : public QDialog {
public:
    /// The caller's own handle is left out of the list.
    TFrmPromptHandles(std::string ownHandle, THandleListProvider listProvider, QWidget* owner = nullptr);

    /// Empty when no entry is selected.
    std::string SelectedHandle() const;

private:
    void lstTargetDblClick();
    void cmdOKClick();
    void Refresh();
    void ShowList(const TXmlDoc& list);

    QListWidget* lstTarget;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    std::string FOwnHandle;
    THandleListProvider FListProvider;
    std::string FVersion;               ///< of the list that is shown
    std::vector<std::string> FHandles;  ///< by row
    TTask FPolling;
};

/// Shows the picker modally, and answers the chosen handle; empty when the user cancels.
std::string PromptExchangeTarget(const std::string& ownHandle, const THandleListProvider& listProvider, QWidget* owner);
