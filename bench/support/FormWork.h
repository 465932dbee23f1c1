#pragma once

#include <functional>

#include <QApplication>

#include "bench/support/Measure.h"
#include "superform/UnitSuForm/TSuperForm.h"

/// The seconds of one run of the work on a form of 800 by 600 pixels that is on screen.
inline double SecondsOnAShownForm(const std::function<void(TSuperForm&)>& work) {
    TSuperForm form;
    form.resize(800, 600);
    form.show();
    QApplication::processEvents();
    return BestSeconds([&] { work(form); }, 1);
}
