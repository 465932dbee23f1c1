// Linked into sanitized programs only. The engine deletes objects under another size than it allocated them with, and
// neither it nor the libraries that it starts free everything at exit.

extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "new_delete_type_mismatch=0:print_suppressions=0";
}

extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    // Now and then, QNetworkAccessManager loses a connection when it ends straight after an aborted request.
    return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libudev\nleak:libQt6Network\n";
}
