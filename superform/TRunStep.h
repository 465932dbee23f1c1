#pragma once

#include <cstddef>

/// Bounds what a document can set in motion. Scripts, calculated fields, change events and nested forms can all call
/// themselves, or each other; each such call is a step, on the stack, and is left out when it is refused:
///
///     if (const TRunStep step; step.IsAllowed()) { ... }
///
/// Steps nest only so deep. And since a script that calls the next one twice needs little depth to run for years, those
/// inside one outermost step share a budget. A modal dialog that a step opens starts budgets of its own.
class TRunStep {
public:
    static constexpr int MaxDepth = 96;
    static constexpr int Budget = 100'000;

    /// A step that does far more than a script command, as building a form does, names a higher cost.
    explicit TRunStep(int cost = 1);
    TRunStep(const TRunStep&) = delete;
    TRunStep& operator=(const TRunStep&) = delete;
    ~TRunStep() { FInnermost = FOuter; }

    bool IsAllowed() const { return FAllowed; }

    /// Charges work that the running step has done already, and whose amount the document chose.
    static void Spend(std::size_t cost);
    static void SpendOnText(std::size_t bytes) { Spend(bytes / 512); }

private:
    static constinit inline TRunStep* FInnermost = nullptr;

    TRunStep* FOuter;
    int FDepth;
    int FLoopLevel;
    TRunStep* FPayer;  ///< the outermost step in this event loop
    int FLeft = Budget;
    bool FAllowed;
};
