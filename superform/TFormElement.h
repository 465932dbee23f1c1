#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QObject>
#include <QSize>

#include "superform/Attributes.h"
#include "superform/TValueQuery.h"

class QWidget;
class TFormViewer;
class TTree;

enum class TElementKind {
    Window,   ///< has a place in the tab order, and can be the container of other controls
    Graphic,  ///< only painted: it lies under its container's windows, and holds no controls
    Picture,  ///< a window that gives way to a plain panel when a control names it as its container
};

/// What a form viewer knows of a control. Each element type derives one from `TElementOf`, to put this contract into
/// the terms of its widget. The viewer alone calls the virtual operations; the element ends with its control.
///
/// A script may delete anything, but the control outlasts every call from the viewer and every event that it raises,
/// and is freed by a task. After such a deletion it has no viewer, and its events go nowhere.
class TFormElement : public QObject {
public:
    ~TFormElement() override;

    QWidget& Control() const { return FControl; }
    TFormViewer* Viewer() const { return FViewer; }

    /// The text that the definition gave this attribute; empty when it gave none.
    std::string Attribute(std::string_view name) const;
    bool IsOptionGroup() const;
    const TTree& Tree() const { return *FTree; }

    virtual TElementKind Kind() const { return TElementKind::Window; }

    /// May rewrite the element tree, before any of it is applied.
    virtual void Prepare(TTree& /*element*/) {}

    /// 1 is "pt", 2 "eg" and 3 "sp"; any other number stands for the program's language. Comes before the attributes.
    virtual void SetLanguage(int /*language*/) {}

    /// Gets every attribute but the place, size, visibility and container. See `TAttributeTable`.
    virtual void ApplyAttribute(const TAttribute& /*attribute*/) {}

    /// After all its attributes, when the control has the place and size that the element gives it.
    virtual void Configured() {}

    virtual std::string GetValue() { return {}; }
    virtual void SetValue(const std::string& /*value*/) {}
    virtual void SetReadOnly(bool /*readOnly*/) {}

    /// The answer to a query for a "String" or "RichText".
    virtual std::string GetText() { return GetValue(); }

    /// The answer to a query for a "Picture", "Grid" or "Pager".
    virtual TValueAnswer QueryValue(const TValueQuery& /*query*/) { return {}; }

    /// See `TFormViewer::CallDataGrid`.
    virtual void Call(std::string_view /*command*/, const TXmlDoc& /*params*/, TXmlDoc& /*result*/) {}

protected:
    TFormElement(TFormViewer& viewer, QWidget& control);

    // The events of the control. An exception of their handling passes only to a viewer that is calling this element;
    // when the user caused the event, its message is shown instead. Those of a click are dropped.

    void Clicked();   ///< "OnClick"
    void Changed();   ///< "OnChange", and the form has changed
    void Selected();  ///< "OnSelect", and the form has changed
    void FireEvent(std::string_view eventName);
    void RequestDelete();  ///< has the element taken out of its form, if it has a name

private:
    friend class TFormViewer;
    friend class TElementInUse;

    void Raise(const std::function<void(TFormViewer&)>& event);

    QWidget& FControl;
    TFormViewer* FViewer;
    std::unique_ptr<TTree> FTree;
    std::optional<std::string> FRefusedValue;
    int FUses = 0;
    bool FDiscarded = false;
};

/// An element whose control is a `TControl`, made with the viewer as its parent:
///
///     class TGaugeElement : public TElementOf<TGauge> {
///     public:
///         explicit TGaugeElement(TFormViewer& viewer) : TElementOf(viewer) {
///             Control().OnChange = [this] { Changed(); };
///         }
///         std::string GetValue() override { return Control().GetValue(); }
///     };
///
///     types.Register<TGaugeElement>("Gauge");
template <class TControl>
class TElementOf : public TFormElement {
public:
    TControl& Control() const { return static_cast<TControl&>(TFormElement::Control()); }

protected:
    /// The size is that of a control whose element names none.
    template <std::same_as<TFormViewer> TViewer>
    explicit TElementOf(TViewer& viewer, QSize size = {185, 41}) : TFormElement(viewer, *new TControl(&viewer)) {
        Control().resize(size);
    }
};

/// An element whose control keeps its own text value, language, read-only switch and change event, as the forms'
/// components do: the element passes them on, and says what else the control takes.
template <class TControl>
class TComponentElementOf : public TElementOf<TControl> {
public:
    void SetLanguage(int language) override { this->Control().SetLanguage(language); }
    std::string GetValue() override { return this->Control().GetValue(); }
    void SetValue(const std::string& value) override { this->Control().SetValue(value); }
    void SetReadOnly(bool readOnly) override { this->Control().SetReadOnly(readOnly); }

protected:
    template <std::same_as<TFormViewer> TViewer>
    explicit TComponentElementOf(TViewer& viewer, QSize size = {185, 41}) : TElementOf<TControl>(viewer, size) {
        this->Control().OnChange = [this] { this->Changed(); };
    }
};
