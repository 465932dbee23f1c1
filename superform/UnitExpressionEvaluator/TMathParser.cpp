#include "superform/UnitExpressionEvaluator/TMathParser.h"

#include <cmath>

#include "superform/UnitExpressionEvaluator/Arithmetic.h"

void TMathParser::Parse() {
    FRest = ParseString;
    FCount = 0;
    FAccepted = false;
    FError.reset();
    FValueError = false;
    FValue = 0;

    Push({TKind::End});
    NextToken();
    while (!FAccepted && !ParseError()) {
        Top() == TKind::Number ? ExpectOperator() : ExpectOperand();
    }
    if (FAccepted) {
        FValue = Pop().Value;
    } else if (FError && OnParseError) {
        OnParseError(*FError);
    }
}

void TMathParser::ExpectOperand() {
    const TKind next = FToken.Kind;
    if (Top() == TKind::Function && next != TKind::Open) {
        FError = TParseError::OpenExpected;
    } else if (next == TKind::Number || next == TKind::Function || next == TKind::Open) {
        Shift();
    } else if (next == TKind::Minus && Top() != TKind::Negate) {
        FToken.Kind = TKind::Negate;
        Shift();
    } else {
        FError = TParseError::OperandExpected;
    }
}

void TMathParser::ExpectOperator() {
    const bool inParentheses = Top(1) == TKind::Open;
    if (IsDue(Top(1))) {
        Reduce();
    } else if (Precedence(FToken.Kind) > 0) {
        Shift();
    } else if (inParentheses && FToken.Kind == TKind::Close) {
        Shift();
        ReduceParentheses();
    } else if (!inParentheses && FToken.Kind == TKind::End) {
        FAccepted = true;
    } else {
        FError = inParentheses ? TParseError::CloseExpected : TParseError::OperatorExpected;
    }
}

/// 0 for what is no operator.
int TMathParser::Precedence(TKind kind) {
    switch (kind) {
    case TKind::Plus:
    case TKind::Minus: return 1;
    case TKind::Times:
    case TKind::Divide: return 2;
    case TKind::Modulo: return 3;
    case TKind::Power: return 4;
    case TKind::Negate: return 5;
    default: return 0;
    }
}

/// True when the operation on the stack comes before the next one. Only powers group from the right.
bool TMathParser::IsDue(TKind operation) const {
    const bool towerOfPowers = operation == TKind::Power && FToken.Kind == TKind::Power;
    return Precedence(operation) > 0 && Precedence(operation) >= Precedence(FToken.Kind) && !towerOfPowers;
}

void TMathParser::Shift() {
    Push(FToken);
    if (!FError) {
        NextToken();
    }
}

void TMathParser::Reduce() {
    const long double b = Pop().Value;
    const TKind operation = Pop().Kind;
    PushResult(IfFinite(operation == TKind::Negate ? -b : Compute(operation, Pop().Value, b)));
}

void TMathParser::ReduceParentheses() {
    if (ParseError()) {
        return;
    }
    Pop();
    const long double inside = Pop().Value;
    Pop();
    PushResult(Top() == TKind::Function ? (*Pop().Function)(inside) : inside);
}

/// What has no result, such as a division by zero, answers a number that is not finite.
long double TMathParser::Compute(TKind operation, long double a, long double b) {
    switch (operation) {
    case TKind::Plus: return a + b;
    case TKind::Minus: return a - b;
    case TKind::Times: return a * b;
    case TKind::Divide: return a / b;
    case TKind::Modulo: return RoundedRemainder(a, b);
    default: return std::pow(a, b);
    }
}

void TMathParser::Push(const TToken& token) {
    if (FCount == FStack.size()) {
        FError = TParseError::StackFull;
    } else {
        FStack[FCount++] = token;
    }
}

void TMathParser::PushResult(std::optional<long double> result) {
    FValueError = !result;
    Push({TKind::Number, result.value_or(0)});
}
