# Run when installing: writes the desktop entries and the bus's service file with the programs' full paths, quoted as
# the programs quote them in the entries that they write for a user (platform/system/FileAssociation.cpp and
# ServerRegistration.cpp), and installs them. Needs `desktop_sources` and `folder`.

# A word of the command in a desktop entry, and the entry's escapes of its value.
function(desktop_command path variable)
    string(REGEX MATCH "[ \t\n\"'\\\\<>~|&;$*?#()`]" special "${path}")
    string(REPLACE "%" "%%" word "${path}")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" word "${word}")
    if(special)
        set(word "\"${word}\"")
    endif()
    string(REPLACE "\\" "\\\\" word "${word}")
    string(REPLACE "\n" "\\n" word "${word}")
    string(REPLACE "\r" "\\r" word "${word}")
    string(REPLACE "\t" "\\t" word "${word}")
    set(${variable} "${word}" PARENT_SCOPE)
endfunction()

# The bus undoes the escapes of the file, and then splits the line as a shell would.
function(bus_command path variable)
    string(REPLACE "'" "'\\''" word "${path}")
    string(REPLACE "\\" "\\\\" word "${word}")
    string(REPLACE "\n" "\\n" word "${word}")
    string(REPLACE "\r" "\\r" word "${word}")
    set(${variable} "'${word}'" PARENT_SCOPE)
endfunction()

desktop_command("${folder}/sign" SIGN)
desktop_command("${folder}/verify" VERIFY)
bus_command("${folder}/ORBEX" ORBEX)

# Not in the build tree, which may belong to another user than the one who installs.
execute_process(COMMAND mktemp -d COMMAND_ERROR_IS_FATAL ANY OUTPUT_VARIABLE staging OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(entry morvanta-sign.desktop morvanta-verify.desktop mvORBEX.Manager.service)
    configure_file("${desktop_sources}/${entry}.in" "${staging}/${entry}" @ONLY)
endforeach()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${staging}/morvanta-sign.desktop" "${staging}/morvanta-verify.desktop")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/dbus-1/services" TYPE FILE
     FILES "${staging}/mvORBEX.Manager.service")
file(REMOVE_RECURSE "${staging}")
