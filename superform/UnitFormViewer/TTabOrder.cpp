#include "superform/UnitFormViewer/TTabOrder.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include <QWidget>

#include "core/UnitUtils/Strings.h"
#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/TElementList.h"

void TTabOrder::Arrange() const {
    const TStops present = PresentStops();
    TStopsByElement stopsOf;
    for (QWidget* stop : present) {
        stopsOf[OwnerOf(stop)].push_back(stop);
    }
    TStops wanted;
    AppendStops(FViewer, stopsOf, wanted);
    if (wanted == present) {
        return;
    }
    // Starting behind the present first stop keeps the form's place among its neighbours.
    QWidget* previous = present.front();
    for (QWidget* stop : wanted) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

/// The widgets on the viewer that can take the focus, as the chain has them now.
TTabOrder::TStops TTabOrder::PresentStops() const {
    std::unordered_set<const QWidget*> missing;
    for (const QWidget* widget : FViewer.findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy() && FViewer.isAncestorOf(widget)) {
            missing.insert(widget);
        }
    }
    TStops stops;
    for (QWidget* w = FViewer.nextInFocusChain(); !missing.empty() && w != &FViewer; w = w->nextInFocusChain()) {
        if (missing.erase(w) > 0) {
            stops.push_back(w);
        }
    }
    return stops;
}

const TFormElement* TTabOrder::OwnerOf(const QWidget* stop) const {
    while (stop != &FViewer && !FElements.Find(stop)) {
        stop = stop->parentWidget();
    }
    return FElements.Find(stop);
}

std::vector<TFormElement*> TTabOrder::OrderIn(const QWidget& container) const {
    std::multimap<int, TFormElement*> numbered;
    std::vector<TFormElement*> others;
    for (TFormElement* element : FElements.In(container)) {
        if (const std::string index = element->Attribute("TabIndex"); index.empty()) {
            others.push_back(element);
        } else {
            numbered.emplace(ParseInteger(index).value_or(0), element);
        }
    }

    std::vector<TFormElement*> order;
    auto other = others.begin();
    int windows = 0;  // only they count as places
    const auto append = [&](TFormElement* element) {
        order.push_back(element);
        windows += element->Kind() == TElementKind::Graphic ? 0 : 1;
    };
    for (const auto& [index, element] : numbered) {
        while (windows < index && other != others.end()) {
            append(*other++);
        }
        append(element);
    }
    order.insert(order.end(), other, others.end());
    return order;
}

void TTabOrder::AppendStops(const QWidget& container, TStopsByElement& stopsOf, TStops& stops) const {
    for (const TFormElement* element : OrderIn(container)) {
        std::ranges::copy(stopsOf[element], std::back_inserter(stops));
        AppendStops(element->Control(), stopsOf, stops);
    }
}
