# Language level, warnings, hardening and sanitizers for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
# Designated initialisers leave members out on purpose, and g++ 12 sees overlaps in plain string additions (bug 105329).
add_compile_options(-Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
add_compile_definitions(_GLIBCXX_ASSERTIONS QT_NO_KEYWORDS)

if(MORVANTA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # For the tests and all that they start. GCC 12's address sanitizer finds the bounds of a loaded library's
    # thread-local block in a header before it that the C library no longer writes. When the block begins 16 bytes into
    # a page, it reads its own record of the block instead, and the leak check at exit crashes on the range that it
    # makes of that. Without the guess, the check reaches those blocks through the C library's own table of them.
    set(MORVANTA_TEST_ENVIRONMENT "ASAN_OPTIONS=intercept_tls_get_addr=0")
else()
    add_compile_options(-fstack-protector-strong -fstack-clash-protection)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    add_link_options(-pie LINKER:-z,relro,-z,now,-z,noexecstack)
endif()
add_link_options(LINKER:--as-needed)

if(MORVANTA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# With paths relative to the source tree, every clone shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
