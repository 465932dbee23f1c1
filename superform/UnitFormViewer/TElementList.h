#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QObject;
class QWidget;
class TFormElement;

/// The elements of one form, with indexes for what scripts look up. Lists are in the order of creation, and of several
/// matches the oldest is found.
class TElementList {
public:
    /// The element's attributes must not change while it is listed.
    void Add(TFormElement& element);
    void Remove(const TFormElement& element);
    void Clear() { *this = {}; }

    TFormElement* Find(const QObject* control) const;
    TFormElement* FindByAttribute(std::string_view attribute, std::string_view value) const;

    std::size_t Count() const { return FAll.size(); }
    std::vector<TFormElement*> All() const;
    std::vector<TFormElement*> In(const QWidget& container) const;

    /// By the place of each in the order of creation.
    using TOrdered = std::map<std::int64_t, TFormElement*>;
    const TOrdered& OptionGroups() const { return FOptionGroups; }

private:
    using TIndex = std::unordered_map<std::string, TOrdered>;

    TOrdered FAll;
    TOrdered FOptionGroups;
    std::unordered_map<const QObject*, TOrdered::value_type> FByControl;
    std::map<std::string, TIndex, std::less<>> FIndexes{{"Name", {}}, {"FieldName", {}}};
    std::int64_t FCreated = 0;
};
