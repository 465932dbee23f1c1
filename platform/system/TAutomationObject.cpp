#include "platform/system/TAutomationObject.h"

#include <algorithm>
#include <ranges>

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

/// A ProgID can come from a document, and has to be valid as a bus name, an interface and a path.
bool IsProgId(std::string_view text) {
    const auto isWord = [](const QString& word) {
        const auto fits = [](QChar c) { return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == '_'); };
        return !word.isEmpty() && !word.front().isDigit() && std::ranges::all_of(word, fits);
    };
    const QStringList words = QString::fromLatin1(text).split('.');
    return text.size() < 256 && words.size() > 1 && std::ranges::all_of(words, isWord);
}

QDBusMessage NewCall(const std::string& progId, std::string_view interface, std::string_view method) {
    return QDBusMessage::createMethodCall(QString::fromStdString(progId),
                                          QString::fromStdString(AutomationObjectPath(progId)),
                                          QString::fromUtf8(interface), QString::fromUtf8(method));
}

/// The values of the reply; none for an error or silence.
std::optional<QVariantList> Send(const TBusConnection& connection, const QDBusMessage& call,
                                 std::chrono::milliseconds patience) {
    const QDBusMessage reply = connection.Bus().call(call, QDBus::Block, static_cast<int>(patience.count()));
    return reply.type() == QDBusMessage::ReplyMessage ? std::optional(reply.arguments()) : std::nullopt;
}

struct TToBusValue {
    QVariant operator()(bool flag) const { return flag; }
    QVariant operator()(const std::string& text) const { return QString::fromStdString(text); }
    QVariant operator()(const std::string* text) const { return QString::fromStdString(*text); }
};

std::string TextOf(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? "1" : "0";
    }
    return value.toString().toStdString();
}

/// Moves the last values into the arguments that were passed by reference. False when there are too few.
bool TakeReferences(QVariantList& values, const std::vector<TAutomationArgument>& arguments) {
    const auto isReference = [](const auto& argument) { return std::holds_alternative<std::string*>(argument); };
    if (values.size() < std::ranges::count_if(arguments, isReference)) {
        return false;
    }
    for (const TAutomationArgument& argument : std::views::reverse(arguments)) {
        if (isReference(argument)) {
            *std::get<std::string*>(argument) = TextOf(values.takeLast());
        }
    }
    return true;
}

}  // namespace

TAutomationObject::TAutomationObject(std::string_view progId, std::chrono::milliseconds patience)
    : FProgId(progId), FPatience(patience) {}

std::unique_ptr<TAutomationObject> TAutomationObject::Create(std::string_view progId,
                                                             std::chrono::milliseconds patience) {
    if (!IsProgId(progId)) {
        return nullptr;
    }
    std::unique_ptr<TAutomationObject> object(new TAutomationObject(progId, patience));
    // Every server answers a ping, and the bus starts one for it as for any call.
    const QDBusMessage ping = NewCall(object->FProgId, "org.freedesktop.DBus.Peer", "Ping");
    return Send(object->FConnection, ping, patience) ? std::move(object) : nullptr;
}

std::optional<std::string> TAutomationObject::Call(std::string_view method,
                                                   const std::vector<TAutomationArgument>& arguments) const {
    QDBusMessage call = NewCall(FProgId, FProgId, method);
    for (const TAutomationArgument& argument : arguments) {
        call << std::visit(TToBusValue(), argument);
    }
    std::optional<QVariantList> values = Send(FConnection, call, FPatience);
    if (!values || !TakeReferences(*values, arguments)) {
        return std::nullopt;
    }
    return TextOf(values->value(0));
}

std::string AutomationObjectPath(std::string_view progId) {
    std::string path = "/" + std::string(progId);
    std::ranges::replace(path, '.', '/');
    return path;
}
