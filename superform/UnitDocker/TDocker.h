#pragma once

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <QFrame>
#include <QPointer>

#include "superform/UnitDocker/TDockPanel.h"

/// Shows a list in its middle, and keeps other controls in tool windows, which the user can dock at its four edges or
/// onto each other, or leave floating.
class TDocker : public QFrame {
public:
    explicit TDocker(QWidget* parent = nullptr);
    ~TDocker() override;

    /// A tool window has been closed.
    std::function<void(const std::string& name)> OnFormHide;

    /// Takes the view over, and frees the one before. A view that is given another parent is the docker's no longer.
    void SetListView(QWidget& view);

    /// Moves the control into a new tool window of its size. At an edge the window is docked and shown; with no side it
    /// stays hidden, and with any other it floats.
    TDockableForm& AddForm(const std::string& name, const std::string& caption, TDockSide side, QWidget& control);

    /// The first of that name, in any letter case.
    TDockableForm* FindForm(std::string_view name) const;

    /// Shows the window wherever it is. It appears no sooner than the docker does.
    void ShowForm(std::string_view name);

    /// For one of the four edges.
    TDockPanel& Panel(TDockSide edge) const { return *FPanels.at(static_cast<int>(edge) - 1); }

    /// Opens the panel to a third of the docker, showing that client if one is given; or closes it, unless it shows
    /// more than one.
    void ShowDockPanel(TDockPanel& panel, bool show, TDockableForm* client = nullptr);

    void Realign();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TDockPanel* NewPanel(TDockSide edge, const QString& name);
    QRect PanelGetSiteInfo(const TDockPanel& panel) const;
    TDockPlace PanelDockOver(const TDockPanel& panel) const;
    void PanelDockDrop(TDockPanel& panel);
    void PanelUnDock(TDockPanel& panel, const TDockableForm& client);
    void FormHidden(const std::string& name) const;
    void Reveal(TDockableForm& form);

    std::array<TDockPanel*, 4> FPanels;  ///< in the order of their sides, which is that in which they take their room
    QPointer<QWidget> FListView;
    std::vector<std::unique_ptr<TDockableForm>> FForms;
    std::set<TDockableForm*> FWaiting;  ///< to be shown with the docker
};
