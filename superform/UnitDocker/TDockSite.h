#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

class TDockableForm;

enum class TDockSide { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, Client = 5 };

/// Where a tool window would go if it were dropped now.
struct TDockPlace {
    TDockSide Side = TDockSide::None;
    QRect Preview;  ///< on the screen
};

/// That half of the rectangle; all of it for a side that is no edge.
QRect HalfAt(const QRect& rect, TDockSide side);

/// Holds docked tool windows, which come and go through their own `ManualDock` and `ManualFloat`. It does not own them:
/// those that it holds at its end are left floating and hidden.
class TDockSite : public QWidget {
public:
    ~TDockSite() override;

    /// The part of the screen in which this window can be dropped; empty to refuse it.
    std::function<QRect(const TDockableForm& client)> OnGetSiteInfo;
    std::function<TDockPlace(const QPoint& pointer)> OnDockOver;
    std::function<void()> OnDockDrop;

    /// The window still counts as a client. Not raised when it only changes its place in this site.
    std::function<void(const TDockableForm& client)> OnUnDock;

    /// In the order of their coming.
    const std::vector<TDockableForm*>& Clients() const { return FClients; }
    int ClientCount() const { return static_cast<int>(FClients.size()); }
    int VisibleClientCount() const;

    /// Shares the room out again, after a client has come, gone, been shown or been hidden.
    virtual void ResetBounds() {}

protected:
    explicit TDockSite(QWidget* parent) : QWidget(parent) {}

    /// Makes the window a visible child, at that side of one that is there already if one is named.
    virtual void Insert(TDockableForm& client, TDockSide side, TDockableForm* beside) = 0;

private:
    friend class TDockableForm;

    std::vector<TDockableForm*> FClients;
};
