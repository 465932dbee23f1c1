#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QFrame>

#include "core/UnitResourceCenter/TResourceStringTable.h"
#include "core/UnitXmlDoc/TXmlDoc.h"

class QAbstractButton;
class QMenu;
class TAttachList;

/// The strip under a form that lists the attachments of its record, and lets the user add, rename, remove, open and
/// save them. It works on a copy of the record's "Attachs".
class TAttachManager : public QFrame {
public:
    explicit TAttachManager(QWidget* parent = nullptr);

    /// May delete the manager.
    std::function<void()> OnChange;

    void LoadFromRecord(const TXmlDoc& record);
    void SaveToRecord(TXmlDoc& record) const;

    /// What is left then is to open and to save.
    void SetReadOnly(bool readOnly);

    /// A resizable manager takes the free height of a form that fills its panel.
    void SetResizable(bool resizable) { FResizable = resizable; }
    bool Resizable() const { return FResizable; }
    void SetCtl3D(bool on);

    /// The content is encoded already. The list shows the attachment after the next `RefreshList`.
    TXmlDoc& AddAttachment(std::string caption, std::string name, std::string content, std::string mimeType);

    /// Selects that attachment, or else the first.
    void RefreshList(const TXmlDoc* selected = nullptr);

    /// The desktop's type for an extension such as ".pdf", or else the extension itself.
    static std::string MimeTypeOfExtension(const std::string& extension);

    std::string GetText(std::string_view key) const { return FTexts.Get(key); }

private:
    QWidget* NewToolBar();
    QAbstractButton* NewButton(QWidget& toolBar, const char* name, std::string_view hint, std::string_view glyph);
    void BuildMenu();
    void Changed() const;

    // AttachCommands.cpp
    void AddClick();
    void AddFiles();
    TXmlDoc* AddFile(const std::string& path);
    void AddFromTemplate(const TXmlDoc& source);
    std::string FreeCaption(const std::function<std::string(const std::string& number)>& propose) const;
    void RemoveClick();
    void SaveClick();
    bool IsOfType(const TXmlDoc& attachment, std::string_view key) const;
    void Extract(const std::vector<TXmlDoc*>& attachments);
    void OpenNestedSuperForm(TXmlDoc& content);

    TResourceStringTable FTexts;
    TXmlDoc FAttachments;
    TAttachList* FList;
    QMenu* FMenu = nullptr;
    QAbstractButton* FAdd = nullptr;
    QAbstractButton* FSave = nullptr;
    QAbstractButton* FRemove = nullptr;
    bool FReadOnly = false;
    bool FResizable = false;
};
