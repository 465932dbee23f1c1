#include "superform/FormDocking.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "core/UnitUtils/Unicode.h"

namespace {

constexpr int Border = 4;
constexpr QSize MinimumClient{60, 24};

template <class TLayout>
TLayout* NewTightLayout(QWidget* parent) {
    auto* layout = new TLayout(parent);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    return layout;
}

/// The desktop's colours, whatever those of the form that the window is docked in, with a tinge of its highlight.
QPalette CaptionPalette() {
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor accent = QApplication::palette().color(QPalette::Highlight);
    const auto mix = [](int much, int little) { return (3 * much + little) / 4; };
    return QColor(mix(face.red(), accent.red()), mix(face.green(), accent.green()), mix(face.blue(), accent.blue()));
}

}  // namespace

TFrmDocking::TFrmDocking(QWidget& owner)
    : QWidget(&owner, WindowFlags),
      FCaptionBar(new QWidget(this)),
      FCaptionLabel(new QLabel(FCaptionBar)),
      FClient(new QWidget(this)) {
    setAttribute(Qt::WA_WindowPropagation);
    setMouseTracking(true);
    setAutoFillBackground(true);
    BuildCaptionBar();
    FClient->setMinimumSize(MinimumClient);
    FClient->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    FClient->setAttribute(Qt::WA_NoMousePropagation);
    FClient->setCursor(Qt::ArrowCursor);
    NewTightLayout<QVBoxLayout>(FClient);

    auto* column = NewTightLayout<QVBoxLayout>(this);
    column->addWidget(FCaptionBar);
    column->addWidget(FClient, 1);
    UpdateBorder();
    resize(262, 226);
}

void TFrmDocking::BuildCaptionBar() {
    const int height = fontMetrics().height() + 6;
    FCaptionBar->setObjectName("pnlCaption");
    FCaptionBar->setPalette(CaptionPalette());
    FCaptionBar->setAutoFillBackground(true);
    FCaptionBar->setFixedHeight(height);
    FCaptionBar->setCursor(Qt::ArrowCursor);

    FCaptionLabel->setObjectName("lblCaption");
    FCaptionLabel->setTextFormat(Qt::PlainText);
    FCaptionLabel->setIndent(Border);
    FCaptionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FCaptionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* close = new QToolButton(FCaptionBar);
    close->setObjectName("cmdCloseWindow");
    close->setText("×");
    close->setAccessibleName(QApplication::translate("QDockWidget", "Close"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setFixedSize(height, height);
    // Closing takes the native window away, which the click is still using.
    connect(close, &QToolButton::clicked, this, &QWidget::close, Qt::QueuedConnection);

    auto* row = NewTightLayout<QHBoxLayout>(FCaptionBar);
    row->addWidget(FCaptionLabel, 1);
    row->addWidget(close);
}

void TFrmDocking::SetCaption(std::string caption) {
    FCaption = std::move(caption);
    setWindowTitle(ToQString(FCaption));
    FCaptionLabel->setText(ToQString(FCaption));
}

void TFrmDocking::SetControl(QWidget& control) {
    FClient->layout()->addWidget(&control);
    control.show();
}

void TFrmDocking::SetClientSize(const QSize& size) {
    resize(size.expandedTo(MinimumClient).grownBy(contentsMargins()) + QSize(0, FCaptionBar->height()));
}

void TFrmDocking::UpdateBorder() {
    const int border = isWindow() ? Border : 0;
    setContentsMargins(border, border, border, border);
}

bool TFrmDocking::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        UpdateBorder();
    } else if (event->type() == QEvent::ShowToParent && isWindow()) {
        // Qt can read a frameless window's place while the window manager is still adopting it, and then keeps (0, 0).
        // A restacking is answered with the true place (ICCCM 4.1.5).
        raise();
    }
    return QWidget::event(event);
}

void TFrmDocking::closeEvent(QCloseEvent* /*event*/) {
    FormClose();
}

void TFrmDocking::paintEvent(QPaintEvent* /*event*/) {
    if (isWindow()) {
        QPainter canvas(this);
        canvas.fillRect(rect(), QColor(Qt::gray).darker(120));
        canvas.fillRect(rect().adjusted(1, 1, -1, -1), FCaptionBar->palette().window());
        canvas.fillRect(FClient->geometry(), palette().window());
    }
}

THitTest TFrmDocking::HitTest(const QMouseEvent& event) const {
    return isWindow() ? HitTestFrame(size(), event.pos(), Border) : THitTest::Caption;
}

void TFrmDocking::mousePressEvent(QMouseEvent* event) {
    if (isWindow() && event->button() == Qt::LeftButton) {
        FDrag.emplace(*this, HitTest(*event), event->globalPosition().toPoint(), minimumSizeHint());
    }
}

void TFrmDocking::mouseMoveEvent(QMouseEvent* event) {
    if (FDrag) {
        FDrag->MoveTo(event->globalPosition().toPoint());
    } else {
        setCursor(SizeCursor(HitTest(*event)));
    }
}

void TFrmDocking::mouseReleaseEvent(QMouseEvent* /*event*/) {
    FDrag.reset();
}

// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): Qt frees a queued call, out of the analyser's sight
void PostCall(QObject& receiver, const std::function<void()>& call) {
    QMetaObject::invokeMethod(&receiver, call, Qt::QueuedConnection);
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
