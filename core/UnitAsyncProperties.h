#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/TProcessWide.h"

class TAsyncProp;

enum class TAsyncPropEvent { Started = 0, Progress = 1, Done = 2, Error = 3 };

/// One load of one property, which owns it. Destroying the loader cancels the load.
class TAsyncPropLoader {
public:
    explicit TAsyncPropLoader(TAsyncProp& prop) : FProp(prop) {}
    TAsyncPropLoader(const TAsyncPropLoader&) = delete;
    TAsyncPropLoader& operator=(const TAsyncPropLoader&) = delete;
    virtual ~TAsyncPropLoader() = default;

    /// Called once the property owns the loader. This, and not the constructor, is the place for the first `Notify`.
    virtual void Start() {}

    /// A pointer to an inner object, such as "DownloadJob"; empty for an unknown name.
    virtual std::any GetObject(std::string_view /*name*/) { return {}; }

    TAsyncProp& Prop() const { return FProp; }

    // The listener may destroy the property, and this loader with it: do nothing after these.
    void Notify(TAsyncPropEvent event);
    void SetProgress(std::string text);

private:
    TAsyncProp& FProp;
};

/// A value that is loaded in the background, by whichever registered handler accepts its description.
class TAsyncProp {
public:
    TAsyncProp() = default;
    TAsyncProp(const TAsyncProp&) = delete;
    TAsyncProp& operator=(const TAsyncProp&) = delete;

    /// Cancels a load under way, without telling the listener.
    ~TAsyncProp();

    std::function<void(TAsyncProp& sender, TAsyncPropEvent event)> OnChange;

    /// Names match in any letter case. A missing value is the empty text.
    std::string GetValue(std::string_view name) const;
    void SetValue(std::string_view name, std::string value);

    // False when no handler accepts the property.
    bool Load();
    bool Cancel();

    TAsyncPropLoader* Loader() const { return FLoader.get(); }

    /// None without a loader, or when it has no such object.
    template <class T>
    T* GetLoaderObject(std::string_view name) const {
        const std::any object = FLoader ? FLoader->GetObject(name) : std::any();
        T* const* pointer = std::any_cast<T*>(&object);
        return pointer ? *pointer : nullptr;
    }

private:
    friend class TAsyncPropHandler;

    std::map<std::string, std::string> FValues;
    std::unique_ptr<TAsyncPropLoader> FLoader;
};

using TAsyncPropLoaderClass = std::unique_ptr<TAsyncPropLoader> (*)(TAsyncProp& prop);

/// `LoaderClass<TUrlLoader>` is the `TAsyncPropLoaderClass` that makes a `TUrlLoader`.
template <class TLoader>
std::unique_ptr<TAsyncPropLoader> LoaderClass(TAsyncProp& prop) {
    return std::make_unique<TLoader>(prop);
}

/// Knows one kind of property, and gives each of them a loader.
class TAsyncPropHandler {
public:
    explicit TAsyncPropHandler(TAsyncPropLoaderClass loaderClass) : FLoaderClass(loaderClass) {}
    virtual ~TAsyncPropHandler() = default;

    virtual bool Accepts(const TAsyncProp& prop) const = 0;

    /// Ends an earlier load first.
    virtual bool StartLoad(TAsyncProp& prop);
    virtual bool StopLoad(TAsyncProp& prop);

private:
    TAsyncPropLoaderClass FLoaderClass;
};

/// The program's handlers.
class TAsyncProperties : public TProcessWide<TAsyncProperties> {
public:
    void Register(std::unique_ptr<TAsyncPropHandler> handler) { FHandlers.push_back(std::move(handler)); }

    /// The first registered handler that accepts the property, or none.
    TAsyncPropHandler* FindHandler(const TAsyncProp& prop) const;

private:
    std::vector<std::unique_ptr<TAsyncPropHandler>> FHandlers;
};

inline TAsyncProperties& AsyncProperties() {
    return TAsyncProperties::Instance();
}
