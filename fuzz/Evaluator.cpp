#include <cmath>

#include "fuzz/Fuzz.h"
#include "superform/UnitExpressionEvaluator/TMathParser.h"

void Fuzz(std::string_view input) {
    TMathParser parser;
    parser.ParseString = input;
    parser.OnGetVar = [](std::string_view name) {
        return name.size() % 2 ? std::optional<long double>(name.size() - 1) : std::nullopt;
    };
    parser.Parse();
    Require(parser.ParseError() ? parser.ParseValue() == 0 : std::isfinite(parser.ParseValue()));
}
