// Node paths and searches of a TXmlDoc.

#include <utility>

#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "core/UnitXmlDoc/Walk.h"

namespace {

struct TStep {
    enum { Here, Named, AtPosition, NthNamed, New } Kind;
    std::string_view Name;
    int Number = 0;
};

int StepNumber(std::string_view text) {
    if (const std::optional<int> number = ParseInteger(text)) {
        return *number;
    }
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

TStep CutStep(std::string_view& path) {
    const std::string_view step = CutToken(path, "\\");
    if (!step.starts_with('{') || !step.ends_with('}')) {
        return {step.empty() ? TStep::Here : TStep::Named, step};
    }
    const std::string_view inner = step.substr(1, step.size() - 2);
    const std::size_t colon = inner.find(':');
    if (colon == std::string_view::npos) {
        return {TStep::AtPosition, {}, StepNumber(inner)};
    }
    if (colon == 0) {
        return {TStep::New, inner.substr(1)};
    }
    return {TStep::NthNamed, inner.substr(colon + 1), StepNumber(inner.substr(0, colon))};
}

}  // namespace

TXmlDoc& TXmlDoc::Item(std::string_view path) {
    TXmlDoc* node = this;
    while (!path.empty()) {
        switch (const TStep step = CutStep(path); step.Kind) {
        case TStep::Here: break;
        case TStep::Named: node = &node->ChildNamed(step.Name); break;
        case TStep::AtPosition: node = &node->ChildByIndex(step.Number); break;
        case TStep::NthNamed: node = &node->NthChildNamed(step.Number, step.Name); break;
        case TStep::New: node = &node->AddChild(std::string(step.Name)); break;
        }
    }
    return *node;
}

const TXmlDoc& TXmlDoc::Peek(std::string_view path) const {
    const TXmlDoc* node = this;
    while (node && !path.empty()) {
        switch (const TStep step = CutStep(path); step.Kind) {
        case TStep::Here: break;
        case TStep::Named: node = node->TryFindChild(step.Name); break;
        case TStep::AtPosition: node = node->ChildAt(step.Number); break;
        case TStep::NthNamed: node = node->NthNamesake(step.Number, step.Name); break;
        case TStep::New: node = nullptr; break;
        }
    }
    return OrEmpty(node);
}

const TXmlDoc& TXmlDoc::Peek(int position) const {
    return OrEmpty(ChildAt(position));
}

TXmlDoc& TXmlDoc::ChildNamed(std::string_view name) {
    TXmlDoc* child = TryFindChild(name);
    return child ? *child : AddChild(std::string(name));
}

TXmlDoc& TXmlDoc::ChildByIndex(int position) {
    const TXmlDoc* child = ChildAt(position);
    return child ? const_cast<TXmlDoc&>(*child) : AddChild();
}

TXmlDoc& TXmlDoc::NthChildNamed(int n, std::string_view name) {
    const TXmlDoc* child = NthNamesake(n, name);
    return child ? const_cast<TXmlDoc&>(*child) : AddChild(std::string(name));
}

const TXmlDoc* TXmlDoc::ChildAt(int position) const {
    const int fromStart = position < 0 ? position + ChildCount() : position;
    return fromStart >= 0 && fromStart < ChildCount() ? FChildren[fromStart].get() : nullptr;
}

const TXmlDoc* TXmlDoc::NthNamesake(int n, std::string_view name) const {
    int passed = 0;
    for (const TXmlDoc& child : Children()) {
        if (child.FName == name && passed++ == n) {
            return &child;
        }
    }
    return nullptr;
}

const TXmlDoc* TXmlDoc::FindNamed(std::string_view name, TDepth depth) const {
    const TXmlDoc* found = nullptr;
    Walk(*this, [&](const TXmlDoc& node, std::size_t) {
        found = node.TryFindChild(name);
        return !found && depth == TDepth::Subtree;
    });
    return found;
}

TXmlDoc* TXmlDoc::FindNamed(std::string_view name, TDepth depth) {
    return const_cast<TXmlDoc*>(std::as_const(*this).FindNamed(name, depth));
}

const TXmlDoc* TXmlDoc::FindByAttribute(std::string_view name, std::string_view value, TDepth depth) const {
    const TXmlDoc* found = nullptr;
    for (auto child = FChildren.begin(); !found && child != FChildren.end(); ++child) {
        Walk(std::as_const(**child), [&](const TXmlDoc& node, std::size_t) {
            const TXmlDoc* attribute = node.FindAttribute(name);
            found = attribute && attribute->FText == value ? &node : nullptr;
            return !found && depth == TDepth::Subtree;
        });
    }
    return found;
}

TXmlDoc* TXmlDoc::FindByAttribute(std::string_view name, std::string_view value, TDepth depth) {
    return const_cast<TXmlDoc*>(std::as_const(*this).FindByAttribute(name, value, depth));
}

bool TXmlDoc::TryFindByAttribute(std::string_view name, std::string_view value, TDepth depth, TXmlDoc*& found) {
    found = FindByAttribute(name, value, depth);
    return found != nullptr;
}
