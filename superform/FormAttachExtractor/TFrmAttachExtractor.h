#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "core/UnitResourceCenter/TResourceStringTable.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TXmlDoc;

/// Asks where attachments shall go and what is to follow, and saves them. It remembers the answers in the program's
/// settings, if there are any.
class TFrmAttachExtractor : public QDialog {
public:
    explicit TFrmAttachExtractor(QWidget* owner = nullptr);

    /// The node must outlast the dialog.
    void AddAttachment(const TXmlDoc& node) { FAttachments.push_back(&node); }
    const TXmlDoc& GetAttachment(int index) const { return *FAttachments.at(index); }

    /// True when all were saved. A task may delete the dialog meanwhile: see TModal.
    bool Execute();

private:
    // Controls.cpp
    QWidget* NewSavingGroup();
    QWidget* NewAfterSavingGroup();
    QLayout* NewButtons();
    QString Text(int number) const;

    void LoadSettings();
    void StoreSettings() const;
    void chkAntiVirusClick();
    void cmdPathClick();
    void cmdAntiVirusClick();
    void cmdOKClick();
    bool MakeFolder(const std::string& folder);
    std::optional<std::string> SaveAll(const std::string& folder);
    void FollowUp(const std::string& folder, const std::string& lastFile, const std::string& antiVirus);

    TResourceStringTable FTexts;
    std::vector<const TXmlDoc*> FAttachments;

    QLineEdit* txtPath = nullptr;
    QCheckBox* chkAntiVirus = nullptr;
    QLineEdit* txtAntiVirus = nullptr;
    QPushButton* cmdAntiVirus = nullptr;
    QCheckBox* chkOpenFile = nullptr;
    QCheckBox* chkOpenDir = nullptr;
    QPushButton* cmdOK = nullptr;
};
