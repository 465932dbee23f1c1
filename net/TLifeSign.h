#pragma once

#include <functional>
#include <memory>

/// A member of an object whose event handlers may destroy it, by which its running code learns that they have.
class TLifeSign {
public:
    TLifeSign() = default;
    TLifeSign(const TLifeSign&) = delete;
    TLifeSign& operator=(const TLifeSign&) = delete;

    /// Expires with the object.
    std::weak_ptr<void> Watch() const { return FSign; }

    /// Calls a copy of the event, if it is assigned. False when the object has not survived that.
    template <class... TParameters, class... TArguments>
    bool Fire(const std::function<void(TParameters...)>& event, TArguments&&... arguments) const {
        const std::weak_ptr<void> watch = Watch();
        if (const auto handler = std::function(event)) {
            handler(std::forward<TArguments>(arguments)...);
        }
        return !watch.expired();
    }

private:
    std::shared_ptr<void> FSign = std::make_shared<bool>();
};
