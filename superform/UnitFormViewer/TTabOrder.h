#pragma once

#include <unordered_map>
#include <vector>

class QWidget;
class TElementList;
class TFormElement;

/// The order in which the Tab key visits a form: container by container, and in each by "TabIndex". Controls without
/// one fill the gaps, the oldest first.
class TTabOrder {
public:
    TTabOrder(QWidget& viewer, const TElementList& elements) : FViewer(viewer), FElements(elements) {}

    /// Puts the form's part of its window's focus chain in order. Qt appends every new widget to that chain, also one
    /// that appears inside a control, so this is needed anew before the chain is used.
    void Arrange() const;

private:
    using TStops = std::vector<QWidget*>;
    using TStopsByElement = std::unordered_map<const TFormElement*, TStops>;

    TStops PresentStops() const;
    const TFormElement* OwnerOf(const QWidget* stop) const;
    std::vector<TFormElement*> OrderIn(const QWidget& container) const;
    void AppendStops(const QWidget& container, TStopsByElement& stopsOf, TStops& stops) const;

    QWidget& FViewer;
    const TElementList& FElements;
};
