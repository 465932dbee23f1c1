// Linked into sanitized programs only, and shared by the layers below: a program can give the sanitizers only one set
// of options.
//
// The browser engine deletes objects under another size than it allocated them with, and neither it nor the libraries
// that it starts free everything at exit. The media framework and the sound server's client keep what they allocate for
// the life of the process; their stacks end inside those allocators, so only the allocators can be named.

extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "new_delete_type_mismatch=0:print_suppressions=0";
}

extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    // Now and then, QNetworkAccessManager loses a connection when it ends straight after an aborted request.
    return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libudev\nleak:libQt6Network\n"
           "leak:g_malloc\nleak:pa_xmalloc\nleak:__vasprintf_internal\n";
}
