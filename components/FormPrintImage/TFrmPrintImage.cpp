#include "components/FormPrintImage/TFrmPrintImage.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include "components/FormPrintImage/TPrintablePicture.h"
#include "components/FormPrintImage/Texts.h"
#include "components/UnitComponent/ComponentTexts.h"
#include "components/UnitPrintCenter/TPrintCenter.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/TNameValueList.h"
#include "core/UnitUtils/Unicode.h"

namespace {

/// The client size of the dialog with its page group.
constexpr QSize GivenSize(398, 383);

int IntegerOf(const TNameValueList& settings, std::string_view name, int fallback) {
    return ParseInteger(settings.Value(name)).value_or(fallback);
}

TSizeMode SizeModeOf(const TNameValueList& settings) {
    const int mode = IntegerOf(settings, "SizeMode", -1);
    return mode >= 0 && mode <= 2 ? static_cast<TSizeMode>(mode) : DefaultSizeMode;
}

TPosition PositionOf(const TNameValueList& settings) {
    const int position = IntegerOf(settings, "AdjustMode", -1);
    return position >= 0 && position <= 8 ? position : DefaultPosition;
}

/// A format of the table with its "%s" replaced by the values in order.
QString Formatted(QString format, std::initializer_list<QString> values) {
    qsizetype at = 0;
    for (const QString& value : values) {
        at = format.indexOf("%s", at);
        if (at < 0) {
            break;
        }
        format.replace(at, 2, value);
        at += value.size();
    }
    return format;
}

}  // namespace

TFrmPrintImage::TFrmPrintImage(const TPrintablePicture& picture, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      FPicture(picture),
      FTexts(ComponentTexts("SuperFormPicture", picture.Language())) {
    setObjectName("FrmPrintImage");
    setWindowIcon(picture.DialogIcon());
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(8, 8, 8, 8);
    box->addWidget(NewPrinterGroup());
    box->addWidget(NewOptionsGroup(), 1);
    box->addWidget(NewPagesGroup());
    box->addLayout(NewButtons());
}

bool TFrmPrintImage::Execute(TNameValueList& settings) {
    const std::string mode = settings.Value("Mode");
    if (mode == "PrintNoPrompt") {
        PrintPicture(SizeModeOf(settings), PositionOf(settings), settings.Value("CurrPrintJob") == "1");
        return true;
    }
    FQueryInfo = mode == "QueryInfo";
    SetUpPages(settings);
    ApplyTexts();
    SetSizeMode(DefaultSizeMode);
    SetPosition(DefaultPosition);
    ShowPrinterLine();
    FitWindow();
    if (exec() != Accepted) {
        return false;
    }
    if (FQueryInfo) {
        FillQueryInfo(settings);
    }
    return true;
}

void TFrmPrintImage::SetUpPages(const TNameValueList& settings) {
    if (settings.Value("MultiPage") != "1") {
        fraPages->hide();
        FPages = NoPages;
        return;
    }
    FMaxPages = IntegerOf(settings, "MaxPages", 0);
    FCurrentPage = IntegerOf(settings, "CurrPage", 0);
    for (QSpinBox* spin : {spinFirstPage, spinLastPage}) {
        spin->setRange(1, std::max(FMaxPages, 1));
    }
    spinFirstPage->setValue(1);
    spinLastPage->setValue(FMaxPages);
    optPages->setEnabled(FMaxPages > 1);
    optAllPages->setEnabled(FMaxPages > 1);
    SetPages(CurrentPage);
}

void TFrmPrintImage::ApplyTexts() {
    using namespace PrintText;
    setWindowTitle(Text(Caption));
    fraPrinter->setTitle(Text(PrinterGroup));
    cmdConfigure->setText(Text(Configure));
    fraOptions->setTitle(Text(OptionsGroup));
    lblAdjust->setText(Text(PositionLabel));
    cboAdjust->clear();
    for (int position = 0; position != 9; ++position) {
        cboAdjust->addItem(Text(FirstPosition + position));
        Shp[position]->setText(Text(FirstPosition + position));
        Shp[position]->setAccessibleName(Text(FirstPosition + position));
        Shp[position]->setToolTip(Text(FirstPosition + position));
    }
    lblSize->setText(Text(SizeLabel));
    optOriginalSize->setText(Text(OriginalSize));
    optProportionalResize->setText(Text(ProportionalResize));
    optResize->setText(Text(Resize));
    fraPages->setTitle(Text(PagesGroup));
    optAllPages->setText(Formatted(Text(PrintText::AllPages), {QString::number(FMaxPages)}));
    optCurrentPage->setText(Formatted(Text(PrintText::CurrentPage), {QString::number(FCurrentPage)}));
    optPages->setText(Text(PrintText::PageRange));
    spinFirstPage->setAccessibleName(optPages->text());
    lblTo->setText(Text(To));
    cmdPrint->setText(Text(Print));
    cmdCancel->setText(Text(Cancel));
}

void TFrmPrintImage::ShowPrinterLine() {
    TPrintCenter& center = PrintCenter();
    const std::string printer = center.GetPrinterName();
    txtPrinter->setText(printer.empty() ? Text(PrintText::NoPrinter)
                                        : Formatted(Text(PrintText::PrinterLine),
                                                    {ToQString(printer), ToQString(center.GetPaperName())}));
}

/// The given size, less the page group when that is hidden; larger where the texts need more room. The printer line
/// wraps, so the height that it needs depends on the width.
void TFrmPrintImage::FitWindow() {
    ensurePolished();  // the style's measures, which a window otherwise gets only as it is shown
    layout()->activate();
    QSize size = GivenSize;
    if (fraPages->isHidden()) {
        size.rheight() -= fraPages->sizeHint().height() + layout()->spacing();
    }
    size = size.expandedTo(minimumSizeHint());
    size.setHeight(std::max(size.height(), heightForWidth(size.width())));
    setFixedSize(size);
    move(screen()->availableGeometry().center() - rect().center());
}

void TFrmPrintImage::FillQueryInfo(TNameValueList& settings) const {
    settings = TNameValueList();
    settings.SetValue("Mode", "NotifyQueryInfo");
    const auto range = [&settings](int first, int last) {
        settings.SetValue("FirstPage", std::to_string(first));
        settings.SetValue("LastPage", std::to_string(last));
    };
    switch (FPages) {
    case AllPages: range(1, FMaxPages); break;
    case CurrentPage: range(FCurrentPage, FCurrentPage); break;
    case PageRange: range(spinFirstPage->value(), spinLastPage->value()); break;
    case NoPages: break;
    }
    settings.SetValue("AdjustMode", std::to_string(FPosition));
    settings.SetValue("SizeMode", std::to_string(static_cast<int>(FSizeMode)));
    settings.SetValue("ZoomFactor", std::to_string(FPicture.Zoom()));
}

void TFrmPrintImage::SetPosition(TPosition position) {
    FPosition = std::clamp(position, 0, 8);
    Shp[FPosition]->setChecked(true);
    cboAdjust->setCurrentIndex(FPosition);
    for (QAbstractButton* cell : Shp) {
        cell->update();
    }
}

void TFrmPrintImage::SetSizeMode(TSizeMode mode) {
    FSizeMode = mode;
    QRadioButton* options[] = {optOriginalSize, optProportionalResize, optResize};
    options[static_cast<int>(mode)]->setChecked(true);
}

void TFrmPrintImage::SetPages(TPages pages) {
    FPages = pages;
    QRadioButton* options[] = {nullptr, optAllPages, optCurrentPage, optPages};
    if (options[pages]) {
        options[pages]->setChecked(true);
    }
    spinFirstPage->setEnabled(pages == PageRange);
    spinLastPage->setEnabled(pages == PageRange);
}

void TFrmPrintImage::cmdConfigureClick() {
    if (PrintCenter().SetupPrinter(this)) {
        ShowPrinterLine();
    }
}

void TFrmPrintImage::cmdPrintClick() {
    if (!FQueryInfo) {
        PrintPicture(FSizeMode, FPosition, false);
    }
    accept();
}

bool TFrmPrintImage::PrintPicture(TSizeMode mode, TPosition position, bool insideOpenDocument) {
    QImage bitmap;
    if (!FPicture.CopyToBitmap(bitmap) || bitmap.isNull()) {
        return false;
    }
    QSize pictureDpi(logicalDpiX(), logicalDpiX());
    if (int x = 0, y = 0; FPicture.GetPrintDpi(x, y)) {
        pictureDpi = {x, y};
    }
    TPrintCenter& center = PrintCenter();
    const QRect place =
        PicturePlacement(bitmap.size(), pictureDpi, center.GetPrinterDpi(), center.GetPageSizePixels(), mode, position);
    if (!insideOpenDocument && !center.BeginDoc(Text(PrintText::Caption).toStdString())) {
        return false;  // another document is open, and is not this one's to end
    }
    const bool drawn = center.DrawBitmap(place.x(), place.y(), bitmap, place.height(), place.width());
    return insideOpenDocument ? drawn : center.EndDoc() && drawn;
}

QString TFrmPrintImage::Text(int number) const {
    const std::string text = ReplaceAllIgnoringCase(FTexts.Get(ZeroPad(number, 3)), "<CRLF>", "\r\n");
    return ToQString(text);
}
