#pragma once

#include "verifier/workflow/TMainTexts.h"
#include "widgets/UnitUtils/FileDialogs.h"

class QAction;
class QToolButton;
class QWidget;
class TAnimate;
class TElement;
class TVirtualList;

namespace verifier {

class TElidedLabel;

/// The main window as it is drawn: its controls with their places, texts and pictures. The form owns them.
class TMainControls {
protected:
    TMainControls(QWidget& form, const TMainTexts& texts);

    QAction* actOpen = nullptr;
    QAction* actSave = nullptr;
    QAction* actExtractContent = nullptr;
    QAction* actUpdateResources = nullptr;
    QAction* actPrint = nullptr;  ///< never shown

    QToolButton* cmdHelp = nullptr;
    TElement* pnlVideo = nullptr;
    TAnimate* Video = nullptr;
    TElidedLabel* lblOriginalFileName = nullptr;
    TVirtualList* lstReport = nullptr;

    TFileDialog dlgOpen;
    TFileDialog dlgSave;

private:
    void CreateActions(QWidget& form, const TMainTexts& texts);
    QWidget* CreateToolBar(QWidget* parent, const TMainTexts& texts);
    void CreateVideo(QWidget* parent);
    QWidget* CreateOriginalBar(QWidget* parent, const TMainTexts& texts);
    QWidget* CreateReportPanel(QWidget* parent, const TMainTexts& texts);
};

}  // namespace verifier
