#include <gmock/gmock.h>

#include <QEventLoop>
#include <QTimer>

#include "superform/TRunStep.h"

namespace {

/// Calls itself so many times at every level, and answers how many steps were allowed.
int Recurse(int branches) {
    const TRunStep step;
    int steps = step.IsAllowed() ? 1 : 0;
    for (int i = 0; step.IsAllowed() && i < branches; ++i) {
        steps += Recurse(branches);
    }
    return steps;
}

TEST(RunStep, BoundsDepthAndBreadthAnewForEachOutermostStep) {
    EXPECT_EQ(Recurse(2), TRunStep::Budget);
    EXPECT_EQ(Recurse(1), TRunStep::MaxDepth);
}

TEST(RunStep, ADialogInsideAStepHasItsOwnBudget) {
    const TRunStep spendthrift(TRunStep::Budget);
    EXPECT_EQ(Recurse(0), 0);

    QEventLoop dialog;
    QTimer::singleShot(0, &dialog, [&] { dialog.exit(Recurse(0)); });
    EXPECT_EQ(dialog.exec(), 1);
}

}  // namespace
