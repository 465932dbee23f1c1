#pragma once

#include <functional>
#include <vector>

#include <QListWidget>
#include <QTimer>

class TXmlDoc;

/// The sorted list of an attachment manager. Renaming an item changes the `Caption` of its attachment.
class TAttachList : public QListWidget {
public:
    explicit TAttachList(QWidget* parent);

    // Each may delete the list.
    std::function<void()> OnAdd;
    std::function<void()> OnRemove;
    std::function<void()> OnSave;
    std::function<void()> OnRenamed;

    /// The children must stay until the next call. Selects the given one, or else the first.
    void Show(TXmlDoc& attachments, const TXmlDoc* selected);

    /// In the order of the list.
    std::vector<TXmlDoc*> Selection() const;

    void SetReadOnly(bool readOnly);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Rename(QListWidgetItem* item);

    QIcon FIcon;
    QTimer FRenameNotice;  ///< waits until the item's editor has done its work
};
