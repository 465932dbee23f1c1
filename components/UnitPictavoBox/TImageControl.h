#pragma once

#include <QWidget>

class QImage;

/// A picture box's picture, drawn into the control's whole size. Only the part that is to be painted is scaled, so a
/// zoom of any size costs no memory.
class TImageControl : public QWidget {
public:
    explicit TImageControl(const QImage& picture, QWidget* parent = nullptr) : QWidget(parent), FPicture(picture) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& FPicture;
};

/// The rectangle of a selection: a dotted outline that inverts what lies under it.
class TSelectionShape : public QWidget {
public:
    explicit TSelectionShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
