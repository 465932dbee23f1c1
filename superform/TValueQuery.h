#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <QImage>

class TXmlDoc;

/// The kinds of value that can be asked for by name. They compare exactly, and a host may know more.
struct TValueType {
    static constexpr std::string_view String = "String";
    static constexpr std::string_view RichText = "RichText";
    static constexpr std::string_view Picture = "Picture";  ///< answered with a QImage
    static constexpr std::string_view Grid = "Grid";
    static constexpr std::string_view Pager = "Pager";
    static constexpr std::string_view PaperDefinition = "_sys:PaperDefinition";
    static constexpr std::string_view ReportDefinition = "_sys:ReportDefinition";  ///< answered with a node
};

/// A request for a named value. It goes to the form viewer, then to its SuperForm, then to the host, until one answers.
struct TValueQuery {
    std::string_view Name;
    std::string_view ValueType = TValueType::String;
    std::string_view Given;  ///< for the kinds that hand a text to the host
};

/// A text, a picture, or a node that stays with its document.
using TNamedValue = std::variant<std::string, QImage, const TXmlDoc*>;

/// None when the name is not known.
using TValueAnswer = std::optional<TNamedValue>;
using TQueryValueEvent = std::function<TValueAnswer(const TValueQuery& query)>;

/// None also for an answer of another kind than `T`.
template <class T>
std::optional<T> AnswerAs(TValueAnswer answer) {
    T* value = answer ? std::get_if<T>(&*answer) : nullptr;
    return value ? std::optional<T>(std::move(*value)) : std::nullopt;
}
