// The controls of a TFrmPrintImage.

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "components/FormPrintImage/TFrmPrintImage.h"

namespace {

constexpr QSize CellSize(23, 35);
constexpr int CellGap = 2;
constexpr int PageMargin = 6;

template <class TControl>
TControl* Named(const char* name, QWidget* parent = nullptr) {
    auto* control = new TControl(parent);
    control->setObjectName(name);
    return control;
}

/// One of the nine places of the picture on the page outline. The chosen one is outlined dash-dot-dot.
class TPositionCell : public QAbstractButton {
public:
    TPositionCell(QWidget* page, int tag) : QAbstractButton(page) {
        setObjectName(QString("Shp%1").arg(tag));
        setCheckable(true);
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setGeometry(PageMargin + tag % 3 * (CellSize.width() + CellGap),
                    PageMargin + tag / 3 * (CellSize.height() + CellGap), CellSize.width(), CellSize.height());
    }

    QSize sizeHint() const override { return CellSize; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        canvas.setPen(isChecked() ? QPen(palette().windowText(), 1, Qt::DashDotDotLine) : QPen(Qt::NoPen));
        canvas.setBrush(isChecked() ? palette().highlight() : palette().midlight());
        canvas.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

/// The outline of the page that holds the nine cells.
class TPageOutline : public QWidget {
public:
    explicit TPageOutline(QWidget* parent) : QWidget(parent) {
        setFixedSize(2 * PageMargin + 3 * CellSize.width() + 2 * CellGap,
                     2 * PageMargin + 3 * CellSize.height() + 2 * CellGap);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        canvas.setPen(palette().windowText().color());
        canvas.setBrush(palette().base());
        canvas.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QLayout* NewRow(std::initializer_list<QWidget*> controls) {
    auto* row = new QHBoxLayout;
    for (QWidget* control : controls) {
        row->addWidget(control);
    }
    return row;
}

}  // namespace

QWidget* TFrmPrintImage::NewPrinterGroup() {
    txtPrinter = Named<QLabel>("txtPrinter");
    txtPrinter->setWordWrap(true);
    txtPrinter->setTextFormat(Qt::PlainText);
    cmdConfigure = Named<QPushButton>("cmdConfigure");
    cmdConfigure->setAutoDefault(false);
    connect(cmdConfigure, &QPushButton::clicked, this, &TFrmPrintImage::cmdConfigureClick);

    fraPrinter = Named<QGroupBox>("fraPrinter");
    auto* box = new QHBoxLayout(fraPrinter);
    box->addWidget(txtPrinter, 1);
    box->addWidget(cmdConfigure, 0, Qt::AlignTop);
    return fraPrinter;
}

QWidget* TFrmPrintImage::NewPositionGrid() {
    auto* page = Named<TPageOutline>("Shape1");
    for (int tag = 0; tag != 9; ++tag) {
        Shp[tag] = new TPositionCell(page, tag);
        connect(Shp[tag], &QAbstractButton::clicked, this, [this, tag] { SetPosition(tag); });
    }
    return page;
}

QWidget* TFrmPrintImage::NewOptionsGroup() {
    lblAdjust = Named<QLabel>("lblAdjust");
    cboAdjust = Named<QComboBox>("cboAdjust");
    lblAdjust->setBuddy(cboAdjust);
    connect(cboAdjust, &QComboBox::activated, this, [this](int index) { SetPosition(index); });

    lblSize = Named<QLabel>("lblSize");
    optOriginalSize = Named<QRadioButton>("optOriginalSize");
    optProportionalResize = Named<QRadioButton>("optProportionalResize");
    optResize = Named<QRadioButton>("optResize");
    lblSize->setBuddy(optOriginalSize);
    for (const auto& [option, mode] : {std::pair{optOriginalSize, TSizeMode::Original},
                                       {optProportionalResize, TSizeMode::ProportionalResize},
                                       {optResize, TSizeMode::Resize}}) {
        connect(option, &QRadioButton::clicked, this, [this, mode] { SetSizeMode(mode); });
    }

    fraOptions = Named<QGroupBox>("fraOptions");
    auto* position = new QVBoxLayout;
    position->addWidget(lblAdjust);
    position->addWidget(cboAdjust);
    position->addWidget(NewPositionGrid(), 0, Qt::AlignHCenter);
    position->addStretch(1);
    auto* size = new QVBoxLayout;
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblSize, optOriginalSize, optProportionalResize, optResize}) {
        size->addWidget(control);
    }
    size->addStretch(1);
    auto* columns = new QHBoxLayout(fraOptions);
    columns->addLayout(position, 1);
    columns->addSpacing(8);
    columns->addLayout(size, 1);
    return fraOptions;
}

QWidget* TFrmPrintImage::NewPagesGroup() {
    optAllPages = Named<QRadioButton>("optAllPages");
    optCurrentPage = Named<QRadioButton>("optCurrentPage");
    optPages = Named<QRadioButton>("optPages");
    for (const auto& [option, pages] :
         {std::pair{optAllPages, AllPages}, {optCurrentPage, CurrentPage}, {optPages, PageRange}}) {
        connect(option, &QRadioButton::clicked, this, [this, pages] { SetPages(pages); });
    }
    spinFirstPage = Named<QSpinBox>("spinFirstPage");
    spinLastPage = Named<QSpinBox>("spinLastPage");
    lblTo = Named<QLabel>("lblTo");
    lblTo->setBuddy(spinLastPage);

    fraPages = Named<QGroupBox>("fraPages");
    auto* box = new QVBoxLayout(fraPages);
    box->addWidget(optAllPages);
    box->addWidget(optCurrentPage);
    QLayout* range = NewRow({optPages, spinFirstPage, lblTo, spinLastPage});
    static_cast<QHBoxLayout*>(range)->addStretch(1);
    box->addLayout(range);
    return fraPages;
}

QLayout* TFrmPrintImage::NewButtons() {
    cmdPrint = Named<QPushButton>("cmdPrint");
    cmdCancel = Named<QPushButton>("cmdCancel");
    cmdPrint->setDefault(true);
    connect(cmdPrint, &QPushButton::clicked, this, &TFrmPrintImage::cmdPrintClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdPrint);
    row->addWidget(cmdCancel);
    return row;
}
