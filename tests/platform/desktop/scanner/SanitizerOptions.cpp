// The test scanner's backend keeps its reader's buffer when a scan is cancelled; its module stays loaded for the
// process (TTestScanner.h), so that the leak can be named here.

extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libsane-test\nleak:libfontconfig\nleak:libdbus-1\n";
}
