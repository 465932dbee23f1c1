#include "components/FormObjProp/TFrmObjProp.h"

#include <array>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "components/UnitComponent/ComponentTexts.h"
#include "core/UnitUtils/Unicode.h"
#include "superform/UserActions.h"

namespace {

struct TSampleShape {
    const char* Name;
    TShape::TShapeType Shape;
    int PenWidth;
};

/// Two rows, pen widths 1 to 6 from left to right.
constexpr std::array<TSampleShape, 12> SampleShapes = {{{"Shape1", TShape::Rectangle, 1},
                                                        {"Shape4", TShape::Rectangle, 2},
                                                        {"Shape20", TShape::Rectangle, 3},
                                                        {"Shape22", TShape::Rectangle, 4},
                                                        {"Shape24", TShape::Rectangle, 5},
                                                        {"Shape26", TShape::Rectangle, 6},
                                                        {"Shape2", TShape::Ellipse, 1},
                                                        {"Shape19", TShape::Ellipse, 2},
                                                        {"Shape21", TShape::Ellipse, 3},
                                                        {"Shape23", TShape::Ellipse, 4},
                                                        {"Shape25", TShape::Ellipse, 5},
                                                        {"Shape27", TShape::Ellipse, 6}}};

struct TColourCell {
    const char* Name;
    QRgb Colour;
    const char* Key;  ///< of its name for a screen reader
};

constexpr std::array<TColourCell, 15> ColourCells = {{{"Shape3", 0x000000, "InsObj.Color.Black"},
                                                      {"Shape5", 0x800080, "InsObj.Color.Purple"},
                                                      {"Shape6", 0x00FF00, "InsObj.Color.Lime"},
                                                      {"Shape7", 0x800000, "InsObj.Color.Maroon"},
                                                      {"Shape8", 0x008080, "InsObj.Color.Teal"},
                                                      {"Shape9", 0xFFFF00, "InsObj.Color.Yellow"},
                                                      {"Shape10", 0x008000, "InsObj.Color.Green"},
                                                      {"Shape11", 0x808080, "InsObj.Color.Grey"},
                                                      {"Shape12", 0x0000FF, "InsObj.Color.Blue"},
                                                      {"Shape13", 0x808000, "InsObj.Color.Olive"},
                                                      {"Shape14", 0xC0C0C0, "InsObj.Color.Silver"},
                                                      {"Shape15", 0x00FFFF, "InsObj.Color.Aqua"},
                                                      {"Shape16", 0x000080, "InsObj.Color.Navy"},
                                                      {"Shape17", 0xFF0000, "InsObj.Color.Red"},
                                                      {"Shape18", 0xFFFFFF, "InsObj.Color.White"}}};

QPushButton* NewButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TFrmObjProp::TFrmObjProp(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("FrmObjProp");
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    choices->addWidget(MakeShapes());
    choices->addWidget(MakeColours());
    layout->addLayout(choices);

    auto* sampleRow = new QHBoxLayout;
    lblSample = new QLabel(this);
    lblSample->setObjectName("lblSample");
    shpSample = new TShape(this, "shpSample");
    shpSample->setFixedSize(66, 38);
    shpSample->SetBrush(Qt::NoBrush);
    shpSample->SetPen(QPen(Qt::black, 2));
    shpSample->setCursor(Qt::PointingHandCursor);
    shpSample->OnClick = [this] { cmdOK->click(); };
    sampleRow->addWidget(lblSample);
    sampleRow->addWidget(shpSample);
    sampleRow->addStretch();
    layout->addLayout(sampleRow);

    auto* buttons = new QHBoxLayout;
    cmdReload = NewButton(this, "cmdReload");
    cmdOK = NewButton(this, "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = NewButton(this, "cmdCancel");
    connect(cmdReload, &QPushButton::clicked, this, [this] {
        if (OnReload) {
            OnReload();
        }
    });
    // Shown without waiting, the palette stays open on OK; only a waiting caller takes the result.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (isModal()) {
            accept();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cmdReload);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(308, 229);
    SetLanguage(0);  // the program's language, until the pager sets its own
}

void TFrmObjProp::showEvent(QShowEvent* event) {
    if (!FPlaced) {
        FPlaced = true;
        if (const QScreen* desktop = screen()) {
            move(desktop->availableGeometry().center() - rect().center());
        }
    }
    QDialog::showEvent(event);
}

QGroupBox* TFrmObjProp::MakeShapes() {
    grpShape = new QGroupBox(this);
    grpShape->setObjectName("grpShape");
    auto* grid = new QGridLayout(grpShape);
    for (std::size_t index = 0; index < SampleShapes.size(); ++index) {
        const TSampleShape& sample = SampleShapes[index];
        auto* shape = new TShape(grpShape, sample.Name);
        shape->setFixedSize(20, 20);
        shape->SetShape(sample.Shape);
        shape->SetPen(QPen(Qt::black, sample.PenWidth));
        shape->SetBrush(Qt::NoBrush);
        shape->setCursor(Qt::PointingHandCursor);
        shape->OnClick = [this, shape] { ChooseShape(*shape); };
        grid->addWidget(shape, int(index / 6), int(index % 6));
    }
    return grpShape;  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): the group box owns its layout
}

QGroupBox* TFrmObjProp::MakeColours() {
    grpColor = new QGroupBox(this);
    grpColor->setObjectName("grpColor");
    auto* grid = new QGridLayout(grpColor);
    grid->setSpacing(3);
    for (std::size_t index = 0; index < ColourCells.size(); ++index) {
        const TColourCell& cell = ColourCells[index];
        auto* shape = new TShape(grpColor, cell.Name);
        shape->setFixedSize(14, 14);
        shape->SetPen(QPen(Qt::black, 1));
        shape->SetBrush(QColor::fromRgb(cell.Colour));
        shape->setCursor(Qt::PointingHandCursor);
        shape->OnClick = [this, shape] { ChooseColour(*shape); };
        grid->addWidget(shape, int(index / 5), int(index % 5));
    }
    return grpColor;
}

void TFrmObjProp::ChooseShape(const TShape& shape) {
    QPen pen = shpSample->Pen();
    pen.setWidth(shape.Pen().width());
    shpSample->SetShape(shape.Shape());
    shpSample->SetPen(pen);
}

void TFrmObjProp::ChooseColour(const TShape& cell) {
    QPen pen = shpSample->Pen();
    pen.setColor(cell.Brush().color());
    shpSample->SetPen(pen);
}

int TFrmObjProp::SamplePenColorNumber() const {
    const QColor colour = shpSample->Pen().color();
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

void TFrmObjProp::SetLanguage(int language) {
    const TResourceStringTable texts = ComponentTexts("SuperFormPager", language);
    setWindowTitle(ToQString(texts.Get("InsObj.Caption")));
    grpShape->setTitle(ToQString(texts.Get("InsObj.Shape")));
    grpColor->setTitle(ToQString(texts.Get("InsObj.Color")));
    lblSample->setText(ToQString(texts.Get("InsObj.Sample")));
    cmdReload->setText(ToQString(texts.Get("InsObj.Reload")));
    cmdOK->setText(ToQString(texts.Get("InsObj.Ok")));
    cmdCancel->setText(ToQString(texts.Get("InsObj.Cancel")));
    for (const TSampleShape& sample : SampleShapes) {
        const std::string name = texts.Get(sample.Shape == TShape::Ellipse ? "InsObj.Ellipse" : "InsObj.Rectangle");
        ::SetHint(Control(sample.Name), ToQString(name).arg(sample.PenWidth).toStdString());
    }
    for (const TColourCell& cell : ColourCells) {
        ::SetHint(Control(cell.Name), texts.Get(cell.Key));
    }
}

QWidget& TFrmObjProp::Control(const char* name) const {
    return *findChild<QWidget*>(name);
}
