#include "superform/UnitExpressionEvaluator/Arithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/UnitUtils/Strings.h"

namespace {

constexpr long double Any = std::numeric_limits<long double>::max();

constexpr std::array Functions{
    TMathFunction{"ABS", Any, [](long double x) { return std::abs(x); }},
    TMathFunction{"ATAN", Any, [](long double x) { return std::atan(x); }},
    TMathFunction{"COS", 9e18L, [](long double x) { return std::cos(x); }},
    TMathFunction{"EXP", 11356, [](long double x) { return std::exp(x); }},
    TMathFunction{"LN", Any, [](long double x) { return std::log(x); }},
    TMathFunction{"ROUND", 1e9L, [](long double x) { return std::rint(x); }},
    TMathFunction{"SIN", 9e18L, [](long double x) { return std::sin(x); }},
    TMathFunction{"SQRT", Any, [](long double x) { return std::sqrt(x); }},
    TMathFunction{"SQR", 1e2466L, [](long double x) { return x * x; }},
    TMathFunction{"TRUNC", 1e9L, [](long double x) { return std::trunc(x); }},
};

bool FitsInt64(long double x) {
    return x >= -0x1p63L && x < 0x1p63L;
}

}  // namespace

std::optional<long double> TMathFunction::operator()(long double x) const {
    return std::abs(x) <= Limit ? IfFinite(Compute(x)) : std::nullopt;
}

const TMathFunction* MatchFunctionName(std::string_view name) {
    const auto* found = std::ranges::find_if(Functions, [&](const auto& each) { return SameText(each.Name, name); });
    return found == Functions.end() ? nullptr : found;
}

long double RoundedRemainder(long double a, long double b) {
    a = std::rint(a);
    b = std::rint(b);
    return FitsInt64(a) && FitsInt64(b) ? std::fmod(a, b) : std::numeric_limits<long double>::quiet_NaN();
}

std::optional<long double> IfFinite(long double x) {
    return std::isfinite(x) ? std::optional(x) : std::nullopt;
}
