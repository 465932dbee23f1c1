#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QAbstractButton>
#include <QImage>

/// A command button of a component, drawn as two pictures of the resource centre: the table's name, "Cmd", the
/// command and "Up" while it is up, the same with "Down" while it is pressed ("SuperFormPagerCmdNextUp"). Releasing it
/// over itself runs the command; a missing picture leaves the button blank, never broken.
class TCommandButton : public QAbstractButton {
public:
    /// The object name is "cmd" and the command.
    TCommandButton(QWidget* parent, std::string_view table, std::string_view command);

    const std::string& Command() const { return FCommand; }

    /// Runs when the button is released over itself; an exception is shown as a message.
    std::function<void()> OnCommand;

    /// The tool tip, which also names the button to a screen reader.
    void SetHint(std::string_view hint);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string FCommand;
    QImage FUp;
    QImage FDown;
};
