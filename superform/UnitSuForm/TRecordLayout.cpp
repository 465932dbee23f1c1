#include "superform/UnitSuForm/TRecordLayout.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/UnitUtils/Unicode.h"
#include "superform/UnitSuForm/TAttachManager.h"

namespace {

constexpr QColor Grey(128, 128, 128);
constexpr QColor Silver(192, 192, 192);
constexpr int LabelLeft = 3;

int Bounded(int coordinate) {
    return std::clamp(coordinate, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void SetColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

}  // namespace

/// What one scroll box scrolls: headers, viewers and attachments, from the top down.
class TRecordPage : public QWidget {
public:
    QSize Extent() const { return FExtent; }

    void AddRule() {
        auto* rule = new QFrame(this);
        rule->setObjectName("shpHeader");
        rule->setFrameStyle(QFrame::HLine | QFrame::Plain);
        rule->setFixedHeight(1);
        SetColor(*rule, QPalette::WindowText, Grey);
        FHasHeader = true;
        FWideOnes.emplace_back(rule);
        Append(*rule, 0);
    }

    void AddLabel(const std::string& caption) {
        NewLabel("lblHeaderShadow", caption).move(LabelLeft + 1, FExtent.height() + 1);
        Append(NewLabel("lblHeader", caption), LabelLeft);
        FExtent.rheight() += 1;
        FHasHeader = true;
    }

    void AddRecord(QWidget& viewer, TAttachManager* attachments, int left, bool fillsHost) {
        Append(viewer, left);
        FExtent.setWidth(std::max(FExtent.width(), Bounded(left + viewer.width())));
        if (attachments) {
            attachments->resize(viewer.width(), attachments->height());
            Append(*attachments, 0);
        }
        if (fillsHost) {
            viewer.setMinimumSize(viewer.size());
            FStretches = true;
        }
        if (!FFirstViewer) {
            FFirstViewer = &viewer;
            FFirstAttachments = attachments;
        }
        FWideOnes.emplace_back(&viewer);
        FColor = viewer.palette().color(QPalette::Window);
    }

    void Finish() {
        for (const QPointer<QWidget>& widget : FWideOnes) {
            if (widget) {
                widget->resize(Bounded(FExtent.width() - widget->x()), widget->height());
            }
        }
        ColorTexts();
        setMinimumSize(FExtent.boundedTo({QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}));
    }

protected:
    /// A palette would hand the colour on to the viewers that have none of their own.
    void paintEvent(QPaintEvent* /*event*/) override { QPainter(this).fillRect(rect(), FColor); }

    void resizeEvent(QResizeEvent* /*event*/) override {
        if (FStretches && !FHasHeader && FFirstViewer) {
            HostResized(*FFirstViewer, FFirstAttachments);
        }
    }

private:
    void Append(QWidget& widget, int left) {
        widget.move(left, FExtent.height());
        FExtent.setHeight(Bounded(FExtent.height() + widget.height()));
    }

    QLabel& NewLabel(const char* name, const std::string& caption) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        label->setFont(QFont("Arial", 10, QFont::Bold));
        label->setText(ToQString(caption));
        label->adjustSize();
        return *label;
    }

    /// Black, unless the page has turned out too dark for that.
    void ColorTexts() {
        const bool isDark = qGray(FColor.rgb()) < 100;
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->objectName() == "lblHeaderShadow") {
                SetColor(*child, QPalette::WindowText, isDark ? Qt::black : Silver);
            } else if (child->objectName() == "lblHeader" || dynamic_cast<TAttachManager*>(child)) {
                SetColor(*child, QPalette::WindowText, isDark ? Qt::white : Qt::black);
            }
        }
    }

    void HostResized(QWidget& viewer, TAttachManager* attachments) {
        const int below = attachments ? attachments->height() : 0;
        const bool keepsHeight = attachments && attachments->Resizable();
        viewer.resize(Bounded(width() - viewer.x()), keepsHeight ? viewer.height() : height() - below);
        if (attachments) {
            attachments->setGeometry(0, viewer.height(), viewer.width(), height() - viewer.height());
        }
    }

    QSize FExtent{0, 0};
    QColor FColor = palette().color(QPalette::Window);
    std::vector<QPointer<QWidget>> FWideOnes;
    QPointer<QWidget> FFirstViewer;
    QPointer<TAttachManager> FFirstAttachments;
    bool FHasHeader = false;
    bool FStretches = false;
};

TRecordLayout::TRecordLayout(TLayoutKind kind, QWidget* parent) : QWidget(parent), FKind(kind) {
    hide();
    FTabs = kind == TLayoutKind::Tabs ? new QTabWidget : nullptr;
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins({});
    box->setSizeConstraint(QLayout::SetNoConstraint);
    box->addWidget(FTabs ? FTabs : NewScrollBox());
}

QWidget& TRecordLayout::BeginRecord(const TRecordStyle& style) {
    if (FTabs) {
        FTabs->addTab(NewScrollBox(), ToQString(style.Caption).replace('&', "&&"));  // a form's caption is plain text
    }
    TRecordPage& page = *FPages.back();
    if (FKind == TLayoutKind::Headed && style.HasRule) {
        page.AddRule();
    }
    if (FKind == TLayoutKind::Headed && style.HasLabel) {
        page.AddLabel(style.Caption);
    }
    return page;
}

void TRecordLayout::Place(QWidget& viewer, TAttachManager* attachments, const TRecordStyle& style) {
    const int left = Bounded(FTabs ? viewer.x() : style.Left.value_or(viewer.x()));
    FPages.back()->AddRecord(viewer, attachments, left, style.FillsHost);
}

QSize TRecordLayout::Finish() {
    QSize size(0, 0);
    for (TRecordPage* page : FPages) {
        page->Finish();
        size = {std::max(size.width(), page->Extent().width()), page->Extent().height()};
    }
    return size;
}

QWidget* TRecordLayout::NewScrollBox() {
    auto* box = new QScrollArea;
    box->setFrameShape(QFrame::NoFrame);
    box->setFocusPolicy(Qt::NoFocus);
    box->setWidgetResizable(true);
    box->setWidget(FPages.emplace_back(new TRecordPage));
    return box;
}
