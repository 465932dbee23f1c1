#include <QCoreApplication>

#include "tests/support/RunTests.h"

int main(int argc, char** argv) {
    return RunTests<QCoreApplication>(argc, argv, TSandbox::NoDisplay);
}
