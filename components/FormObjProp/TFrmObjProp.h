#pragma once

#include <functional>

#include <QDialog>

#include "components/FormObjProp/TShape.h"

class QGroupBox;
class QLabel;
class QPushButton;

/// The drawing-object palette: chooses the shape (rectangle or ellipse), pen width and pen colour of the marks drawn
/// on a picture. The sample shows the choice. Shown without waiting, its OK leaves it open; Cancel closes it.
class TFrmObjProp : public QDialog {
public:
    explicit TFrmObjProp(QWidget* owner);

    /// Texts from the pager's table "SuperFormPager", keys "InsObj." and "Caption", "Shape", "Color", "Sample",
    /// "Reload", "Ok" and "Cancel"; the hints of the samples and colours, which also name them to a screen reader,
    /// under "InsObj." and "Rectangle", "Ellipse" (with "%1" for the line width) and "Color." with the colour's name.
    void SetLanguage(int language);

    const TShape& Sample() const { return *shpSample; }

    /// The sample's pen colour as the stored colour number: red in the low byte, then green, then blue.
    int SamplePenColorNumber() const;

    /// Runs when Reload is pressed.
    std::function<void()> OnReload;

protected:
    /// Centred on the desktop when it first shows.
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* MakeShapes();
    QGroupBox* MakeColours();
    void ChooseShape(const TShape& shape);
    void ChooseColour(const TShape& cell);
    QWidget& Control(const char* name) const;

    QGroupBox* grpShape = nullptr;
    QGroupBox* grpColor = nullptr;
    TShape* shpSample = nullptr;
    QLabel* lblSample = nullptr;
    QPushButton* cmdReload = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    bool FPlaced = false;
};
