#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct TMathFunction;

enum class TParseError {
    StackFull = 1,
    OperandExpected = 3,
    OperatorExpected = 4,
    OpenExpected = 5,   ///< after the name of a function
    CloseExpected = 6,  ///< or an operator
    BadNumber = 7,
};

/// Evaluates an arithmetic expression (docs/formats.md) by shifting and reducing, on a stack of fixed size.
class TMathParser {
public:
    std::string ParseString;

    /// Gets the name as it is written, and answers none for an unknown one.
    std::function<std::optional<long double>(std::string_view varName)> OnGetVar;

    /// Hears of errors in the text, but not of those in the values, such as a division by zero.
    std::function<void(TParseError error)> OnParseError;

    void Parse();

    /// After an error of either kind the value is 0.
    bool ParseError() const { return FError || FValueError; }
    long double ParseValue() const { return FValue; }

private:
    enum class TKind { Plus, Minus, Times, Divide, Modulo, Power, Negate, Open, Close, Number, Function, End, Bad };

    struct TToken {
        TKind Kind = TKind::End;
        long double Value = 0;
        const TMathFunction* Function = nullptr;
    };

    // Scanner.cpp
    void NextToken();
    TToken ReadNumber();
    TToken ReadWord();
    TToken ReadVariable(std::string_view name) const;
    TToken ReadSign();

    static int Precedence(TKind kind);
    static long double Compute(TKind operation, long double a, long double b);

    void ExpectOperand();
    void ExpectOperator();
    bool IsDue(TKind operation) const;
    void Shift();
    void Reduce();
    void ReduceParentheses();
    void Push(const TToken& token);
    void PushResult(std::optional<long double> result);
    TToken Pop() { return FStack[--FCount]; }
    TKind Top(std::size_t depth = 0) const { return FStack[FCount - 1 - depth].Kind; }

    std::string_view FRest;
    TToken FToken;
    std::array<TToken, 15> FStack;  ///< its first entry marks the bottom
    std::size_t FCount = 0;
    bool FAccepted = false;
    std::optional<TParseError> FError;
    bool FValueError = false;
    long double FValue = 0;
};
