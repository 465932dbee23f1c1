#pragma once

#include <optional>
#include <string_view>

struct TMathFunction {
    std::string_view Name;
    long double Limit;  ///< of the argument's magnitude
    long double (*Compute)(long double);

    /// None for an argument beyond the limit or outside the function's domain.
    std::optional<long double> operator()(long double x) const;
};

/// In any letter case; none for a name that is no function's.
const TMathFunction* MatchFunctionName(std::string_view name);

/// Of both numbers rounded to 64-bit integers, with the sign of the first. NaN when there is no such remainder.
long double RoundedRemainder(long double a, long double b);

std::optional<long double> IfFinite(long double x);
