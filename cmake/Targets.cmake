# The sources of the current folder and its sub-folders, without a program's main.cpp.
function(morvanta_folder_sources variable)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# morvanta_library(name [PUBLIC library...] [PRIVATE library...])
# Makes the current folder one static library. Its headers are included by their path from the top of the tree.
function(morvanta_library name)
    morvanta_folder_sources(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} ${ARGN})
endfunction()
