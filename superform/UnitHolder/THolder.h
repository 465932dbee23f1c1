#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QFrame>
#include <QPointer>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "superform/TFrameDrag.h"

class QLineEdit;
class QToolButton;
class TElementTypes;
class THolder;
class TSuperForm;

enum class TWindowState { Normal, Minimized };

using TBeforeCloseNotifyEvent = std::function<void(THolder& sender, bool& avoidFree)>;

/// A frame inside a form that embeds a whole SuperForm document. The user gives it a caption, and moves, resizes and
/// folds it like a window; all that is in its value (docs/formats.md), with what was entered in the embedded form.
class THolder : public QFrame {
public:
    explicit THolder(QWidget* parent = nullptr);
    ~THolder() override;

    std::function<void()> OnChange;

    /// The trash button was clicked. Unless the handler objects, the holder is freed a moment later.
    TBeforeCloseNotifyEvent OnBeforeClose;

    const std::string& Definition() const { return FDefinition; }

    /// Empties the value.
    void SetDefinition(std::string_view text);

    std::string GetValue();

    /// An empty value leaves the frame where it is, and shows the form as it is defined.
    void SetValue(std::string_view text);

    int Language() const { return FLanguage; }
    void SetLanguage(int language);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);

    /// A minimised holder shows its title bar alone, and has no embedded form.
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);

    /// Takes the frame's place and size, but not its height while it is minimised, into the value. The value keeps
    /// them until it is set again or the user moves or resizes the frame, wherever the form moves it meanwhile.
    void StoreGeometry();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// Follows the caption's font, which is the desktop's unless the form gives another.
    int TitleHeight() const;

    void BuildTitleBar();
    void Realign();
    THitTest HitTest(const QPoint& point) const;
    void ShowCursorFor(THitTest hit);
    void TakeGuideColor();

    void ApplyWindowState(TWindowState state);
    std::string BuildFormText() const;
    void BuildSuperForm();
    [[nodiscard]] bool StoreContent();
    void Changed() const;

    void cmdTrashClick();
    void cmdMinimizeClick();
    void cmdSendClick();

    QLineEdit* txtCaption;
    QToolButton* cmdSend = nullptr;
    QToolButton* cmdMinimize = nullptr;
    QToolButton* cmdTrash = nullptr;
    QPointer<TSuperForm> FForm;

    TXmlDoc FValue;
    std::string FDefinition;
    std::string FSendFailedText;
    int FLanguage = 0;
    bool FReadOnly = false;
    std::optional<QColor> FTitleBrush;  ///< none until a guide form has given the colours
    std::optional<QColor> FTitlePen;
    std::optional<TFrameDrag> FDrag;
};

/// The element "Holder".
void RegisterHolderElement(TElementTypes& types);
