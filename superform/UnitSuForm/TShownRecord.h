#pragma once

#include <QPointer>

#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitSuForm/TAttachManager.h"
#include "superform/UnitSuForm/TSuperForm.h"

/// One data record of a panel, and what shows it. Private to TSuperForm.
struct TSuperForm::TRecord {
    TXmlDoc Loaded;
    QPointer<TFormViewer> Viewer;  ///< none when the form is unknown
    QPointer<TAttachManager> Attachments;
    bool IsInViewer = false;  ///< the viewer has taken all of its values
    bool HidesAttachments = false;

    const std::string& FormKey() const { return Loaded.PeekAttributeText("Form"); }

    /// Writes the record as it is now.
    void SaveTo(TXmlDoc& target) const;
};
