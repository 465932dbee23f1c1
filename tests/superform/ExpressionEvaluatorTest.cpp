#include <gtest/gtest.h>

#include "superform/UnitExpressionEvaluator/TMathParser.h"

namespace {

struct TOutcome {
    double Value = 0;
    bool Failed = false;
    int Code = 0;
};

TOutcome Evaluate(const std::string& text) {
    TOutcome outcome;
    TMathParser parser;
    parser.ParseString = text;
    parser.OnGetVar = [](std::string_view name) { return name == "Sin_2" ? std::optional(10.0L) : std::nullopt; };
    parser.OnParseError = [&outcome](TParseError error) { outcome.Code = static_cast<int>(error); };
    parser.Parse();
    outcome.Value = static_cast<double>(parser.ParseValue());
    outcome.Failed = parser.ParseError();
    return outcome;
}

std::string Nested(std::size_t depth) {
    return std::string(depth, '(') + "1+2" + std::string(depth, ')');
}

TEST(MathParser, FollowsItsGrammar) {
    for (const auto& [text, value] : std::initializer_list<std::pair<std::string, double>>{{"2+3*4", 14},
                                                                                           {"10-4-3", 3},
                                                                                           {"24/4/3", 2},
                                                                                           {"2^3^2", 512},
                                                                                           {"-2^2", 4},
                                                                                           {"2*-3", -6},
                                                                                           {"2^-1", 0.5},
                                                                                           {"7 MOD 3", 1},
                                                                                           {"-7 mod 3", -1},
                                                                                           {"2^3 MOD 5", 3},
                                                                                           {"7 MOD 2^2", 3},
                                                                                           {"2*7 MOD 4", 6},
                                                                                           {"17 MOD 10 MOD 4", 3},
                                                                                           {"6.5 MOD 3.5", 2},
                                                                                           {".5*4", 2},
                                                                                           {"1e3", 1000},
                                                                                           {"25.E-1", 2.5},
                                                                                           {"1e4000/1e3999", 10},
                                                                                           {" -( Sin_2 + 1 ) ", -11},
                                                                                           {"sqrt(16)+SQR(3)", 13},
                                                                                           {"-Abs(-2)", -2},
                                                                                           {"ROUND(2.5)+ROUND(3.5)", 6},
                                                                                           {"TRUNC(-2.7)", -2},
                                                                                           {"LN(EXP(2))", 2},
                                                                                           {"SIN(2*ATAN(1))+COS(0)", 2},
                                                                                           {Nested(11), 3}}) {
        const TOutcome outcome = Evaluate(text);
        EXPECT_FALSE(outcome.Failed) << text;
        EXPECT_DOUBLE_EQ(outcome.Value, value) << text;
    }
}

TEST(MathParser, ReportsErrorsOfTheTextButNotOfTheValues) {
    for (const auto& [text, code] : std::initializer_list<std::pair<std::string, int>>{
             {Nested(12), 1},   {"", 3},           {"*3", 3},          {"--2", 3},
             {"+2", 3},         {".", 3},          {"1+sin_2", 3},     {"\t1", 3},
             {"2 3", 4},        {"2 x", 4},        {"1)", 4},          {"1.2.3", 4},
             {"1e00012", 4},    {"ABS 3", 5},      {"(1+2", 6},        {"1e", 7},
             {"1e9999", 7},     {"SQRT(-1)", 0},   {"LN(0)", 0},       {"1/0", 0},
             {"5 MOD 0.4", 0},  {"1e19 MOD 2", 0}, {"-8^.5", 0},       {"1e4000*1e4000", 0},
             {"ROUND(2e9)", 0}, {"SIN(1e19)", 0},  {"EXP(-11357)", 0}, {"SQR(2e2466)", 0},
             {"1+2!", 0},       {"(1)!", 0}}) {
        const TOutcome outcome = Evaluate(text);
        EXPECT_TRUE(outcome.Failed) << text;
        EXPECT_EQ(outcome.Value, 0) << text;
        EXPECT_EQ(outcome.Code, code) << text;
    }
}

}  // namespace
