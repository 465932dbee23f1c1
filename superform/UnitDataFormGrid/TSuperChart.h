#pragma once

#include "platform/desktop/chart/TChart.h"
#include "superform/TValueQuery.h"

/// The chart of a form, which a report can ask for its picture.
class TSuperChart : public TChart {
public:
    using TChart::TChart;

    TValueAnswer QueryValue(const TValueQuery& query) const {
        const QImage picture = query.ValueType == TValueType::Picture ? ToBitmap() : QImage();
        return picture.isNull() ? TValueAnswer() : picture;
    }
};
