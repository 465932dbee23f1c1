#include "platform/desktop/scanner/TScanChoice.h"

#include <QSettings>

namespace {

QSettings Settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Morvanta", "Scanner");
}

}  // namespace

TScanChoice TScanChoice::Load() {
    const QSettings settings = Settings();
    return {settings.value("Scanner/Source").toString().toStdString(),
            settings.value("Scanner/Mode").toString().toStdString(), settings.value("Scanner/Resolution").toInt()};
}

void TScanChoice::Save() const {
    QSettings settings = Settings();
    settings.setValue("Scanner/Source", QString::fromStdString(Source));
    if (!Mode.empty()) {
        settings.setValue("Scanner/Mode", QString::fromStdString(Mode));
    }
    if (Resolution > 0) {
        settings.setValue("Scanner/Resolution", Resolution);
    }
}
