#include "superform/TRunStep.h"

#include <algorithm>
#include <utility>

#include <QThread>

TRunStep::TRunStep(int cost)
    : FOuter(std::exchange(FInnermost, this)),
      FDepth(FOuter ? FOuter->FDepth + 1 : 1),
      FLoopLevel(QThread::currentThread()->loopLevel()),
      FPayer(FOuter && FOuter->FLoopLevel == FLoopLevel ? FOuter->FPayer : this),
      FAllowed(FDepth <= MaxDepth && cost <= FPayer->FLeft) {
    if (FAllowed) {
        FPayer->FLeft -= cost;
    }
}

void TRunStep::Spend(std::size_t cost) {
    if (FInnermost) {
        int& left = FInnermost->FPayer->FLeft;
        left -= static_cast<int>(std::min(cost, static_cast<std::size_t>(left)));
    }
}
