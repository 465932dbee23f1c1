#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QFrame>

#include "core/UnitTree/TTree.h"
#include "core/UnitUtils/TNameValueList.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "superform/TValueQuery.h"

class TAnchors;
class TConfiguration;
class TElementList;
class TFormElement;
class TRegionSelector;
class TTabOrder;
struct TAttribute;

/// Shows one form, bound to one data record. Needs a TSuperFormEngine.
///
/// A handler of its events may delete the viewer at once, also through a parent. So may any call that can lead to an
/// event, which all that touch a value or an attribute can: a caller that goes on afterwards holds a QPointer.
///
/// A control that is not one of this viewer's has no value and takes no attribute.
class TFormViewer : public QFrame {
public:
    explicit TFormViewer(QWidget* parent = nullptr);
    ~TFormViewer() override;

    std::string FormCaption;
    TNameValueList Info;  ///< for the owner's use

    /// Also while loading.
    std::function<void(TFormViewer& sender)> OnChange;

    /// The parameters name the event in "EventID"; the handler may answer in "Result".
    std::function<void(TFormViewer& sender, TNameValueList& params)> OnEvent;

    // Building the form

    /// Between these two, which nest, control events and macro requests are dropped.
    void BeginLoad() { ++FLoadCount; }
    void EndLoad() { --FLoadCount; }

    /// Builds the controls and shows the viewer. An element that fails ends the definition, with a message.
    void LoadDefinition(std::string_view text);

    /// Makes the control of an element tree, named by its "TokenCounter"; an unknown token makes a plain panel. None
    /// when the control has not survived its own attributes. Raises as `ApplyAttribute` does, and for a full form.
    QWidget* CreateControl(std::unique_ptr<TTree> element);

    /// Takes the control out of the form at once, and has it freed a moment later.
    void DeleteControl(QWidget& control);

    /// Raises for a "Container" that can hold no controls, and for a "Default" that does not decode. A container that
    /// is the control itself, or lies inside it, is ignored.
    void ApplyAttribute(QWidget& control, std::string_view name, const std::string& value);
    void SetControlProperty(std::string_view name, std::string_view property, const std::string& value);

    /// A form with any fixed colour was drawn for a light desktop, and keeps that look under every theme. An attribute
    /// that names a colour has this effect by itself.
    void UseLightPalette();

    int GetLanguage() const;
    bool IsFlagOn(std::string_view value) const;
    int ToPixels(std::string_view value) const;
    int FromPixels(int pixels) const;
    int GetOffset(std::string_view name) const;
    bool Ctl3D() const { return FCtl3D; }

    // Finding controls. Of several the oldest is answered, and none for an empty text.

    QWidget* FindControlByAttribute(std::string_view attribute, std::string_view value) const;
    QWidget* FindControlByName(std::string_view name) const { return FindControlByAttribute("Name", name); }
    QWidget* FindControlByFieldName(std::string_view name) const { return FindControlByAttribute("FieldName", name); }

    /// The form's controls that lie directly on this viewer, or on one of its controls, the oldest first.
    std::vector<QWidget*> ControlsIn(const QWidget& container) const;
    bool IsPlainPanel(const QWidget& control) const;
    TFormElement* FindElement(const QWidget& control) const;

    /// The oldest panel directly on the viewer that is marked "OptionGroup" and holds the point, edges included.
    TFormElement* FindOptionGroupAt(QPoint point) const;

    // Values

    std::string GetControlValue(QWidget& control);
    void SetControlValue(QWidget& control, const std::string& value);

    /// The path of the control's field in a record; empty for a control that is not stored.
    std::string GetFieldName(const QWidget& control) const;

    /// Sets every bound control. Fields that the record lacks are added to it, empty. A value for which a control
    /// raises shows the message, and is saved as it was until that control changes.
    void LoadData(TXmlDoc& record);

    /// The record gets the name and attributes of the one last loaded, and the bound controls' fields as its children.
    void SaveData(TXmlDoc& record);
    const std::string& RecordText() const { return FRecordText; }

    /// A control that is marked "Locked" stays read-only.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return FReadOnly; }

    /// Asks the control of that field or name, then the calculated fields; "fCaption" is the form's caption.
    TValueAnswer QueryValue(const TValueQuery& query);

    /// Passes "GridRows" or "CallScript" to a record grid; any other control ignores it.
    void CallDataGrid(QWidget& control, std::string_view command, const TXmlDoc& params, TXmlDoc& result);

    // Calculated fields and scripts

    /// One child for each field. What is written here lasts as long as the viewer.
    TXmlDoc& CalcFields() { return FCalcFields; }
    std::string EvaluateCalcField(std::string_view name);

    /// The "Result" of the macro "ExpressionEvaluator", which runs also while loading.
    std::string EvaluateExpression(std::string_view expression);

    void RunScript(std::string_view name);
    void ExecuteMacro(std::string_view text);
    void SetReturnValue(std::string value) { FReturnValue = std::move(value); }

    /// While on, dragging over the viewer's own surface selects a region and runs the script "OnSelectRegion".
    void SetSelectRegionMode(bool on);

    /// Its width or height is negative after a drag to the left or upwards.
    QRect SelectedRegion() const;

    // Events

    /// Nothing happens unless the control's element has an attribute of the event's name.
    void FireControlEvent(const QWidget& control, std::string_view eventName);
    void Changed();

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class TFormElement;

    // Definition.cpp
    void BuildElement(std::unique_ptr<TTree> element);
    void FinishDefinition(const TXmlDoc* calcFields);
    void ApplyAppearance(const TTree& element);
    void ApplyAppearanceAttribute(const TAttribute& attribute);
    TAttribute ReadAttribute(std::string_view name, const std::string& value);

    // Controls.cpp
    std::size_t ControlsWithOuterForms() const;
    TFormElement& MakeElement(std::unique_ptr<TTree> tree);
    bool ApplyGeometry(QWidget& control, const TAttribute& attribute);
    void SetContainer(TFormElement& element, std::string_view name);
    bool MayHold(const QWidget& container, const QWidget& control) const;
    QWidget* ResolveContainer(TFormElement* named);
    QWidget* ReplaceByPanel(TFormElement& picture);
    void Place(TFormElement& element, QWidget& container);
    void Forget(TFormElement& element);
    static void Discard(TFormElement& element);

    // Values.cpp
    void LoadValue(TFormElement& element, const std::string& value);

    // Events.cpp
    void ControlClick(const QWidget& control);
    void ControlChange(const QWidget& control) { FireAndChange(control, "OnChange"); }
    void ControlSelect(const QWidget& control) { FireAndChange(control, "OnSelect"); }
    void HolderBeforeClose(const TFormElement& holder);
    void FireAndChange(const QWidget& control, std::string_view eventName);
    std::string ResultOfScript(std::string_view name);
    void SendEvent(TNameValueList& params);

    std::unique_ptr<TConfiguration> FConfiguration;
    std::unique_ptr<TElementList> FElements;
    std::unique_ptr<TTabOrder> FTabOrder;
    std::unique_ptr<TAnchors> FAnchors;
    std::unique_ptr<TRegionSelector> FRegionSelector;
    TXmlDoc FCalcFields;
    std::string FRecordText;
    std::string FReturnValue;
    int FLoadCount = 0;
    bool FCtl3D = true;
    bool FIsLight = false;
    bool FReadOnly = false;
};
