#include <QApplication>

#include "tests/support/RunTests.h"

int main(int argc, char** argv) {
    return RunTests<QApplication>(argc, argv, TSandbox::WithDisplay);
}
