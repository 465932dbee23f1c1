#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

class TFormElement;
class TFormViewer;

/// The element types that forms can hold, by their exact tokens.
class TElementTypes {
public:
    /// Makes a control on the viewer, and answers its element, which the control owns.
    using TFactory = TFormElement* (*)(TFormViewer& viewer);

    /// Takes the place of an earlier type of that token.
    template <class TElement>
    void Register(std::string token) {
        FFactories[std::move(token)] = [](TFormViewer& viewer) -> TFormElement* { return new TElement(viewer); };
    }

    /// None for a token that is no element type.
    TFactory Find(std::string_view token) const {
        const auto found = FFactories.find(token);
        return found == FFactories.end() ? nullptr : found->second;
    }

private:
    std::map<std::string, TFactory, std::less<>> FFactories;
};
