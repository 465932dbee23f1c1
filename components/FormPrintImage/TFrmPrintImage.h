#pragma once

#include <string>

#include <QDialog>

#include "components/FormPrintImage/Placement.h"
#include "core/UnitResourceCenter/TResourceStringTable.h"

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TNameValueList;
class TPrintablePicture;

/// The picture print dialog: one picture on a page, by a size mode and one of nine positions, and for an owner of
/// several pages the pages to print.
class TFrmPrintImage : public QDialog {
public:
    /// The page choice.
    enum TPages { NoPages = 0, AllPages = 1, CurrentPage = 2, PageRange = 3 };

    TFrmPrintImage(const TPrintablePicture& picture, QWidget* parent);

    /// Runs the dialog, or prints at once, as the settings' "Mode" says. False when the user cancelled.
    bool Execute(TNameValueList& settings);

    /// Prints the picture, inside the print service's open document or as a document of its own. False when there was
    /// nothing to print or nothing was printed.
    bool PrintPicture(TSizeMode mode, TPosition position, bool insideOpenDocument);

    TSizeMode SizeMode() const { return FSizeMode; }
    TPosition Position() const { return FPosition; }
    TPages Pages() const { return FPages; }

private:
    QWidget* NewPrinterGroup();
    QWidget* NewOptionsGroup();
    QWidget* NewPositionGrid();
    QWidget* NewPagesGroup();
    QLayout* NewButtons();

    void SetUpPages(const TNameValueList& settings);
    void ApplyTexts();
    void ShowPrinterLine();
    void FitWindow();
    void FillQueryInfo(TNameValueList& settings) const;

    void SetPosition(TPosition position);
    void SetSizeMode(TSizeMode mode);
    void SetPages(TPages pages);
    void cmdConfigureClick();
    void cmdPrintClick();

    QString Text(int number) const;

    const TPrintablePicture& FPicture;
    TResourceStringTable FTexts;
    bool FQueryInfo = false;
    int FCurrentPage = 0;
    int FMaxPages = 0;
    TPages FPages = NoPages;
    TPosition FPosition = DefaultPosition;
    TSizeMode FSizeMode = DefaultSizeMode;

    QGroupBox* fraPrinter = nullptr;
    QLabel* txtPrinter = nullptr;
    QPushButton* cmdConfigure = nullptr;
    QGroupBox* fraOptions = nullptr;
    QLabel* lblAdjust = nullptr;
    QComboBox* cboAdjust = nullptr;
    QAbstractButton* Shp[9] = {};
    QLabel* lblSize = nullptr;
    QRadioButton* optOriginalSize = nullptr;
    QRadioButton* optProportionalResize = nullptr;
    QRadioButton* optResize = nullptr;
    QGroupBox* fraPages = nullptr;
    QRadioButton* optAllPages = nullptr;
    QRadioButton* optCurrentPage = nullptr;
    QRadioButton* optPages = nullptr;
    QSpinBox* spinFirstPage = nullptr;
    QSpinBox* spinLastPage = nullptr;
    QLabel* lblTo = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
};
