#include "widgets/Application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>
#include <QVariant>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"

namespace {

constexpr const char* TitleProperty = "ApplicationTitle";
constexpr const char* TranslatorName = "StandardTexts";

/// Answers for every text, so that a translator which a desktop's plug-in has installed is never asked.
class TStandardTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* comment, int count) const override {
        const QString text = QTranslator::translate(context, source, comment, count);
        return text.isNull() ? QString::fromUtf8(source) : text;
    }
};

QString CatalogueOf(std::string_view language) {
    if (SameText(language, "pt")) {
        return "qtbase_pt_BR";
    }
    return SameText(language, "sp") ? "qtbase_es" : "qtbase_en";
}

}  // namespace

std::string ApplicationTitle() {
    const QVariant title = QCoreApplication::instance()->property(TitleProperty);
    return ToText(title.isValid() ? title.toString() : QCoreApplication::applicationName());
}

void SetApplicationTitle(std::string_view title) {
    QCoreApplication::instance()->setProperty(TitleProperty, ToQString(title));
}

void SetStandardTextsLanguage(std::string_view language) {
    // The desktop's own dialogs would speak the desktop's language.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);

    delete QCoreApplication::instance()->findChild<QTranslator*>(TranslatorName, Qt::FindDirectChildrenOnly);
    auto* texts = new TStandardTexts(QCoreApplication::instance());
    texts->setObjectName(TranslatorName);
    std::ignore = texts->load(CatalogueOf(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QCoreApplication::installTranslator(texts);
}

void UseOwnStyle() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}
