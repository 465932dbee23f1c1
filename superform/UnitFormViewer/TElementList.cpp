#include "superform/UnitFormViewer/TElementList.h"

#include <algorithm>

#include <QWidget>

#include "superform/TFormElement.h"

namespace {

std::vector<TFormElement*> ElementsOf(const TElementList::TOrdered& ordered) {
    std::vector<TFormElement*> elements;
    elements.reserve(ordered.size());
    for (const auto& [place, element] : ordered) {
        elements.push_back(element);
    }
    return elements;
}

}  // namespace

void TElementList::Add(TFormElement& element) {
    const TOrdered::value_type entry(++FCreated, &element);
    FAll.insert(entry);
    FByControl.emplace(&element.Control(), entry);
    for (auto& [attribute, index] : FIndexes) {
        index[element.Attribute(attribute)].insert(entry);
    }
    if (element.IsOptionGroup()) {
        FOptionGroups.insert(entry);
    }
}

void TElementList::Remove(const TFormElement& element) {
    const auto node = FByControl.extract(&element.Control());
    if (!node) {
        return;
    }
    const std::int64_t place = node.mapped().first;
    FAll.erase(place);
    FOptionGroups.erase(place);
    for (auto& [attribute, index] : FIndexes) {
        index[element.Attribute(attribute)].erase(place);
    }
}

TFormElement* TElementList::Find(const QObject* control) const {
    const auto found = FByControl.find(control);
    return found == FByControl.end() ? nullptr : found->second.second;
}

TFormElement* TElementList::FindByAttribute(std::string_view attribute, std::string_view value) const {
    if (value.empty()) {
        return nullptr;
    }
    if (const auto index = FIndexes.find(attribute); index != FIndexes.end()) {
        const auto matches = index->second.find(std::string(value));
        return matches == index->second.end() || matches->second.empty() ? nullptr : matches->second.begin()->second;
    }
    const auto match =
        std::ranges::find_if(FAll, [&](const auto& e) { return e.second->Attribute(attribute) == value; });
    return match == FAll.end() ? nullptr : match->second;
}

std::vector<TFormElement*> TElementList::All() const {
    return ElementsOf(FAll);
}

std::vector<TFormElement*> TElementList::In(const QWidget& container) const {
    TOrdered inside;
    for (const QObject* child : container.children()) {
        if (const auto found = FByControl.find(child); found != FByControl.end()) {
            inside.insert(found->second);
        }
    }
    return ElementsOf(inside);
}
