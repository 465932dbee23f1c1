#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "superform/TFrameDrag.h"
#include "superform/UnitDocker/DockHosts.h"
#include "superform/UnitDocker/TDocker.h"
#include "tests/support/RealPointer.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

using namespace testing;
using enum TDockSide;

namespace {

constexpr QSize ControlSize(200, 150);

QPoint CaptionOf(const TFrmDocking& form) {
    return PointOf(form.CaptionBar(), 0.2);
}

/// Where the outline of a drag is; null when there is none.
QRect Outline() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "DockOutline" && window->isVisible()) {
            return window->geometry();
        }
    }
    return {};
}

void Close(TFrmDocking& form) {
    const QPoint button = PointOf(Control(form.CaptionBar(), "cmdCloseWindow"));
    DragPointer(button, button);
}

class Docking : public Test {
protected:
    Docking() {
        Window.setGeometry(100, 100, 900, 300);
        Docker->resize(600, 300);
        Docker->SetListView(*List);
        Docker->OnFormHide = [this](const std::string& name) { Closed.push_back(name); };
        ShowAndWait(Window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window, 60'000));
    }

    TDockableForm& Add(const std::string& name, TDockSide side, TDocker* docker = nullptr) const {
        auto* control = new QLabel(name.c_str());
        control->resize(ControlSize);
        return (docker ? docker : Docker)->AddForm(name, name, side, *control);
    }

    /// In a row below the main window.
    TDockableForm& AddFloating(const std::string& name, TDocker* docker = nullptr) {
        TDockableForm& form = Add(name, None, docker);
        form.move(100 + 300 * FFloating++, 600);
        (docker ? docker : Docker)->ShowForm(name);
        return form;
    }

    [[nodiscard]] bool HostsAreFreed() const {
        return WaitUntil([this] {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !Window.findChild<QWidget*>("TabDockHost") && !Window.findChild<QWidget*>("ConjoinDockHost");
        });
    }

    QWidget Window;
    TDocker* Docker = new TDocker(&Window);
    QWidget* List = new QLabel("list");
    std::vector<std::string> Closed;

private:
    int FFloating = 0;
};

TEST_F(Docking, AddsAFormHiddenFloatingOrAtAnEdge) {
    const TDockableForm& hidden = Add("Hidden", None);
    EXPECT_FALSE(hidden.isVisible());
    Docker->ShowForm("unknown");
    Docker->ShowForm("hIDDEN");
    EXPECT_TRUE(hidden.isWindow() && hidden.isVisible());
    EXPECT_EQ(hidden.Client().size(), ControlSize);
    EXPECT_TRUE(Add("Floating", Client).isVisible());

    TDockableForm& first = Add("First", Top);
    TDockableForm& second = Add("Second", Top);
    EXPECT_LT(PointOf(first).x(), PointOf(second).x());
    EXPECT_EQ(Docker->Panel(Top).geometry(), QRect(0, 0, 600, first.UndockSize().height()));
    EXPECT_EQ(List->y(), Docker->Panel(Top).Splitter().geometry().bottom() + 1);
}

TEST_F(Docking, DividesAToolWindowIntoFifths) {
    TDockableForm& form = AddFloating("A");
    const QPoint origin = PointOf(form.Client(), 0, 0);
    for (const auto& [point, side, preview] : std::initializer_list<std::tuple<QPoint, TDockSide, QRect>>{
             {{39, 0}, Left, {0, 0, 100, 150}},
             {{40, 30}, Top, {0, 0, 200, 75}},
             {{161, 150}, Right, {100, 0, 100, 150}},
             {{160, 120}, Bottom, {0, 75, 200, 75}},
             {{160, 119}, Client, {40, 30, 120, 90}},
         }) {
        EXPECT_EQ(form.ComputeDockingRect(point).Side, side);
        EXPECT_EQ(form.ComputeDockingRect(point).Preview, preview.translated(origin));
    }
    EXPECT_EQ(form.ComputeDockingRect({100, -1}).Side, None);
}

TEST_F(Docking, AWindowIsDraggedFromEdgeToEdgeAndOffAgain) {
    TDockableForm& form = AddFloating("A");
    const QPoint origin = PointOf(*Docker, 0, 0);
    for (const auto& [edge, point, third] : std::initializer_list<std::tuple<TDockSide, QPoint, QRect>>{
             {Left, {5, 150}, {0, 0, 200, 300}},
             {Right, {595, 150}, {400, 0, 200, 300}},
             {Top, {200, 5}, {0, 0, 600, 100}},
             {Bottom, {300, 295}, {0, 200, 600, 100}},
         }) {
        SCOPED_TRACE(static_cast<int>(edge));
        MovePointer(CaptionOf(form));
        PressPointer();
        MovePointer(Docker->mapToGlobal(point));
        EXPECT_EQ(Outline(), third.translated(origin));
        ReleasePointer();

        EXPECT_EQ(form.HostDockSite(), &Docker->Panel(edge));
        EXPECT_EQ(Docker->Panel(edge).geometry(), third);
        EXPECT_TRUE(Docker->Panel(edge).Splitter().isVisible());
        EXPECT_EQ(QRegion(List->geometry()) + third + Docker->Panel(edge).Splitter().geometry(), Docker->rect());
    }
    DragPointer(CaptionOf(form), {700, 700});
    EXPECT_TRUE(form.isWindow() && form.geometry().contains(700, 700));
    EXPECT_EQ(form.Client().size(), ControlSize);
    EXPECT_EQ(List->geometry(), Docker->rect());
    EXPECT_TRUE(Outline().isNull());
    EXPECT_THAT(Closed, IsEmpty());
}

TEST_F(Docking, AnOpenPanelShowsWhereAWindowWouldGo) {
    // A third of the docker is 200 wide or 100 high.
    for (const TDockSide edge : {Left, Top, Right, Bottom}) {
        SCOPED_TRACE(static_cast<int>(edge));
        TDockableForm& form = Add("A" + std::to_string(static_cast<int>(edge)), edge);
        const TDockPanel& panel = Docker->Panel(edge);
        const QRect area = ScreenRect(panel);
        const QRect expected = edge == Left    ? QRect(area.topLeft(), QSize(200, area.height()))
                               : edge == Top   ? QRect(area.topLeft(), QSize(area.width(), 100))
                               : edge == Right ? area.adjusted(-200, 0, 0, 0)
                                               : area.adjusted(0, -100, 0, 0);
        MovePointer(CaptionOf(form));
        PressPointer();
        MovePointer(PointOf(form.Client()));
        EXPECT_EQ(Outline(), expected);
        ReleasePointer();
        EXPECT_EQ(form.HostDockSite(), &panel);
        DragPointer(CaptionOf(form), {700, 700});
    }
}

TEST_F(Docking, APanelStacksItsWindowsAndClosesWithTheLast) {
    TDockableForm& a = AddFloating("A");
    TDockableForm& b = AddFloating("B");
    TDockPanel& panel = Docker->Panel(Left);
    DragPointer(CaptionOf(a), PointOf(*Docker, 0.01));
    DragPointer(CaptionOf(b), PointOf(a.Client(), 0.5, 0.9));
    EXPECT_THAT(panel.Clients(), ElementsAre(&a, &b));
    EXPECT_EQ(PointOf(a).x(), PointOf(b).x());
    EXPECT_LT(PointOf(a).y(), PointOf(b).y());

    DragPointer(PointOf(panel.Splitter()), PointOf(panel.Splitter()) + QPoint(50, 0));
    EXPECT_EQ(panel.width(), 250);

    Close(a);
    EXPECT_EQ(b.size(), QSize(250, 300));
    Close(b);
    EXPECT_EQ(panel.width(), 0);
    EXPECT_FALSE(panel.Splitter().isVisible());
    EXPECT_THAT(Closed, ElementsAre("A", "B"));

    Docker->ShowForm("B");
    EXPECT_EQ(panel.width(), 200);
    EXPECT_TRUE(b.isVisible() && !a.isVisible());
}

TEST_F(Docking, AWindowDroppedOnOneInAPanelTakesTheHalfThatWasShown) {
    TDockableForm& a = AddFloating("A");
    TDockableForm& b = AddFloating("B");
    TDockableForm& c = AddFloating("C");
    TDockPanel& panel = Docker->Panel(Left);
    DragPointer(CaptionOf(a), PointOf(*Docker, 0.01));
    DragPointer(CaptionOf(b), PointOf(a.Client(), 0.5, 0.9));
    const QRect above = ScreenRect(a);
    const QRect below = ScreenRect(b);
    // The last point is not so low that the closed bottom panel takes the drop.
    for (const auto& [x, y] :
         std::initializer_list<std::pair<double, double>>{{0.9, 0.5}, {0.1, 0.5}, {0.5, 0.1}, {0.5, 0.82}}) {
        SCOPED_TRACE(Message() << x << ", " << y);
        MovePointer(CaptionOf(c));
        PressPointer();
        MovePointer(PointOf(b.Client(), x, y));
        const QRect shown = Outline();
        ReleasePointer();
        ASSERT_EQ(c.HostDockSite(), &panel);
        EXPECT_TRUE(shown.contains(PointOf(c)));
        EXPECT_FALSE(shown.contains(PointOf(b)));
        EXPECT_EQ(ScreenRect(a), above);
        EXPECT_EQ(ScreenRect(b).united(ScreenRect(c)), below);
        DragPointer(CaptionOf(c), {700, 700});
    }
}

TEST_F(Docking, AWindowDroppedInTheMiddleOfAnotherMakesTabs) {
    TDockableForm& a = AddFloating("A");
    TDockableForm& b = AddFloating("B");
    TDockableForm& c = AddFloating("C");
    const QRect bounds = a.geometry();
    DragPointer(CaptionOf(b), PointOf(a.Client()));
    auto* host = HostOf<TTabDockHost>(a);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->geometry(), bounds);
    QTabBar& tabs = *host->PageControl->tabBar();
    const auto tab = [&tabs](int n) { return PointOf(tabs, 0, 0) + tabs.tabRect(n).center(); };
    DragPointer(CaptionOf(c), tab(0));
    EXPECT_THAT(host->Site().Clients(), ElementsAre(&a, &b, &c));
    EXPECT_EQ(tabs.tabText(1), "B");

    Close(*host);
    EXPECT_FALSE(a.isVisible() || c.isVisible());
    Docker->ShowForm("A");
    EXPECT_TRUE(a.isVisible());

    DragPointer(tab(2), {900, 900});
    EXPECT_EQ(tabs.count(), 2);
    DragPointer(tab(0), {500, 900});
    ASSERT_TRUE(HostsAreFreed());
    for (const TDockableForm* form : {&a, &b, &c}) {
        EXPECT_TRUE(form->isWindow() && form->CaptionBar().isVisible()) << form->Caption();
        EXPECT_EQ(form->size(), bounds.size());
    }
}

TEST_F(Docking, AWindowDroppedOnAPageBecomesAnotherPage) {
    TDockableForm& a = AddFloating("A");
    TDockableForm& b = AddFloating("B");
    TDockableForm& c = AddFloating("C");
    DragPointer(CaptionOf(b), PointOf(a.Client()));
    auto* host = HostOf<TTabDockHost>(a);
    ASSERT_TRUE(host);
    QTabBar& tabs = *host->PageControl->tabBar();
    for (const double x : {0.5, 0.05, 0.95}) {
        SCOPED_TRACE(x);
        MovePointer(CaptionOf(c));
        PressPointer();
        MovePointer(PointOf(b.Client(), x));
        EXPECT_EQ(Outline(), QRect(host->Site().mapToGlobal(QPoint()), host->Site().size()));
        ReleasePointer();
        ASSERT_EQ(HostOf<TTabDockHost>(a), host);
        EXPECT_THAT(host->Site().Clients(), ElementsAre(&a, &b, &c));
        EXPECT_TRUE(host->isVisible());
        EXPECT_EQ(host->PageControl->currentWidget(), &c);

        DragPointer(PointOf(tabs, 0, 0) + tabs.tabRect(2).center(), {900, 900});
        EXPECT_TRUE(c.isWindow() && c.isVisible());
        host->PageControl->setCurrentWidget(&b);
    }
}

TEST_F(Docking, AWindowDroppedAtTheSideOfAnotherJoinsIt) {
    TDockableForm& a = AddFloating("A");
    TDockableForm& b = AddFloating("B");
    TDockableForm& c = AddFloating("C");
    DragPointer(CaptionOf(b), PointOf(a.Client(), 0.1));
    auto* host = HostOf<TConjoinDockHost>(a);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->Caption(), "A B ");
    EXPECT_LT(PointOf(b).x(), PointOf(a).x());

    Close(b);
    EXPECT_EQ(host->Caption(), "A ");
    EXPECT_FALSE(host->isVisible());
    Docker->ShowForm("B");
    EXPECT_EQ(host->Caption(), "A B ");

    DragPointer(CaptionOf(c), PointOf(*host, 0.5, 0.9));
    EXPECT_EQ(host->Caption(), "A B C ");
    EXPECT_EQ(c.width(), host->Site().width());
    EXPECT_GT(PointOf(c).y(), PointOf(a).y());

    DragPointer(CaptionOf(b), {900, 900});
    EXPECT_EQ(host->Caption(), "A C ");
    DragPointer(CaptionOf(a), {500, 900});
    ASSERT_TRUE(HostsAreFreed());
    EXPECT_TRUE(c.isWindow() && c.isVisible() && c.IsDockSite());
}

TEST_F(Docking, AFloatingWindowIsMovedAndResized) {
    TDockableForm& form = AddFloating("A");
    const QRect bounds = form.geometry();
    DragPointer(CaptionOf(form), CaptionOf(form) + QPoint(40, 30));
    const QPoint corner = PointOf(form, 1, 1) - QPoint(2, 2);
    DragPointer(corner, corner + QPoint(25, 15));
    EXPECT_TRUE(WaitUntil([&] { return form.geometry() == bounds.translated(40, 30).adjusted(0, 0, 25, 15); }));
}

TEST_F(Docking, AWindowCannotGoIntoItself) {
    auto* inner = new TDocker;
    inner->resize(300, 200);
    TDockableForm& form = Docker->AddForm("A", "A", Left, *inner);
    DragPointer(CaptionOf(form), PointOf(*inner, 0.02));
    EXPECT_EQ(form.HostDockSite(), &Docker->Panel(Left));
}

TEST_F(Docking, WindowsOutliveAnotherDockerThatTheyWereDockedWith) {
    auto* other = new TDocker(&Window);
    other->setGeometry(600, 0, 300, 300);
    other->OnFormHide = Docker->OnFormHide;
    other->show();
    TDockableForm& inPanel = AddFloating("InPanel");
    TDockableForm& inHost = AddFloating("InHost");
    TDockableForm& guest = AddFloating("Guest", other);
    TDockableForm& partner = AddFloating("Partner", other);
    DragPointer(CaptionOf(inPanel), PointOf(*other, 0.98));
    DragPointer(CaptionOf(guest), PointOf(*Docker, 0.01));
    DragPointer(CaptionOf(inHost), PointOf(partner.Client()));
    ASSERT_TRUE(inPanel.HostDockSite() && guest.HostDockSite() && inHost.HostDockSite());

    delete other;
    EXPECT_EQ(List->geometry(), Docker->rect());
    EXPECT_THAT(Closed, IsEmpty());
    Docker->ShowForm("InPanel");
    Docker->ShowForm("InHost");
    EXPECT_TRUE(inPanel.isWindow() && inPanel.isVisible() && inHost.isWindow() && inHost.isVisible());
}

}  // namespace
