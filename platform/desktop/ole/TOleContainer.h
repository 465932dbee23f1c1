#pragma once

#include <string_view>

#include <QFrame>
#include <QImage>

/// Stands for an object that another program has embedded. A picture is shown, stretched to the frame. Any other object
/// gets a labelled placeholder, and no program is ever started for it. Needs a TCoreRuntime.
class TOleContainer : public QFrame {
public:
    explicit TOleContainer(QWidget* parent = nullptr);

    /// A new object of that program, which the label names.
    void CreateObject(std::string_view progId);
    void LoadFromStream(std::string_view bytes);

    /// Empty while there is no object, or a picture.
    QString Label() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetObject(QImage picture);

    bool FHasObject = false;
    QString FProgId;
    QImage FPicture;
};
