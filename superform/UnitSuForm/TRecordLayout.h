#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

class QTabWidget;
class TAttachManager;
class TRecordPage;

enum class TLayoutKind {
    Single,  ///< one record in a scroll box
    Headed,  ///< records below each other in a scroll box, each under a header
    Tabs,    ///< a scroll box on a tab for each record
};

/// How a form asks to be laid out.
struct TRecordStyle {
    std::string Caption;
    bool HasRule = true;
    bool HasLabel = true;
    std::optional<int> Left;
    bool FillsHost = false;
};

/// Arranges the records of a SuperForm panel. It stays hidden while they are added.
class TRecordLayout : public QWidget {
public:
    TRecordLayout(TLayoutKind kind, QWidget* parent);

    /// Adds the tab or header of the next record, and answers the parent for its viewer and attachments.
    QWidget& BeginRecord(const TRecordStyle& style);
    void Place(QWidget& viewer, TAttachManager* attachments, const TRecordStyle& style);

    /// Answers the width of the widest record, and the height reached on the last page.
    QSize Finish();

private:
    QWidget* NewScrollBox();

    TLayoutKind FKind;
    QTabWidget* FTabs = nullptr;
    std::vector<TRecordPage*> FPages;
};
