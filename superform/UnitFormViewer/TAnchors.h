#pragma once

#include <string_view>
#include <unordered_map>

#include <QObject>
#include <QRect>

class QWidget;

/// Keeps controls at their distance from edges of their containers. One that is tied to two opposite edges stretches,
/// and one that is tied to neither stays at its share of the way.
class TAnchors : public QObject {
public:
    /// The letters "L", "T", "R" and "B" name the edges; other characters are ignored.
    void Add(QWidget& control, std::string_view edges);
    void Remove(const QObject& control) { FControls.erase(&control); }

    /// Brings the control up to date with its container, which tells of no change in size while it is hidden.
    void Align(QWidget& control);

    /// Takes the control's present place, in a container that may be new, as the one to keep.
    void Rebase(QWidget& control);

protected:
    bool eventFilter(QObject* container, QEvent* event) override;

private:
    struct TAnchored {
        Qt::Edges Edges;
        QRect Base;     ///< where the control belongs
        QSize Room;     ///< in a container of this size
        QRect Aligned;  ///< where it was last put; anywhere else, it has been moved since
        QSize AlignedRoom;
    };

    std::unordered_map<const QObject*, TAnchored> FControls;
};
