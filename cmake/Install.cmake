# What `cmake --install` and the Debian package put where. The programs find what they load in their own folder, so
# they lie together in one of their own, with links in bin/, and the desktop finds them through the entries in share/.

set(MORVANTA_INSTALL_FOLDER "lib/morvanta" CACHE STRING "The programs' own folder, below the prefix")

set(desktop_sources ${PROJECT_SOURCE_DIR}/resources/desktop)
set(programs sign verify ORBEX)

install(TARGETS ${programs} mvMessage mvPicture RUNTIME DESTINATION ${MORVANTA_INSTALL_FOLDER})
install(TARGETS mvBrowser LIBRARY DESTINATION ${MORVANTA_INSTALL_FOLDER})
install(DIRECTORY ${SUPERFORM_RESOURCES}/ DESTINATION ${MORVANTA_INSTALL_FOLDER}/superform)

# The links are relative, so that the tree may be moved. A program reads its folder from /proc/self/exe, past them.
set(links ${PROJECT_BINARY_DIR}/install/bin)
file(MAKE_DIRECTORY ${links})
cmake_path(RELATIVE_PATH MORVANTA_INSTALL_FOLDER BASE_DIRECTORY bin OUTPUT_VARIABLE from_bin)
foreach(program ${programs})
    file(CREATE_LINK ${from_bin}/${program} ${links}/${program} SYMBOLIC)
    install(FILES ${links}/${program} DESTINATION bin)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/resources/signer/xx/Signer.ico.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME morvanta-sign.svg)
install(FILES ${PROJECT_SOURCE_DIR}/resources/verifier/xx/Verifier.ico.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME morvanta-verify.svg)
install(FILES ${PROJECT_SOURCE_DIR}/resources/verifier/xx/SignedDocument.svg
        DESTINATION share/icons/hicolor/scalable/mimetypes RENAME MorvantaSignedDocument.svg)
install(FILES ${desktop_sources}/MorvantaSignedDocument.xml DESTINATION share/mime/packages)

# The entries name the programs by their full path, as the verifier's and the updater's own registrations do. That path
# is known only when installing: a package is made under a prefix of its own.
install(CODE "set(desktop_sources \"${desktop_sources}\")
              set(folder \"\${CMAKE_INSTALL_PREFIX}/${MORVANTA_INSTALL_FOLDER}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallEntries.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvanta)
set(CPACK_PACKAGE_VENDOR Morvanta)
set(CPACK_PACKAGE_CONTACT "Morvanta <packages@morvanta.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Makes and checks digital signatures (CMS) on any file")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The signer signs and co-signs files with a certificate from a file or a PKCS#11 token, under an ICP-Brasil\n"
    "policy if one is chosen, and has the signature timestamped (RFC 3161). The verifier shows whether a signed file\n"
    "is genuine and why, fetches the revocation lists and certificates that it lacks, and extracts the content. The\n"
    "updater keeps their texts and pictures current.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load or start at run time without linking it. Scanner backends come with libsane1, which is
# linked, and the printer's with Qt.
set(run_time_depends
    "libssl3 (>= 3.0)"  # libcrypto.so.3 with its legacy provider
    libgcrypt20 libnettle8  # the digests that OpenSSL 3 lacks
    libp11-kit0  # tokens
    libfreeimage3
    qt6-translations-l10n  # the texts of Qt's own dialogs
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good  # the media player
    shared-mime-info  # the verifier's file association
    xdg-utils  # opening files and addresses
    "default-dbus-session-bus | dbus-session-bus")  # the updater's automation object
list(JOIN run_time_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, pulseaudio | pipewire-pulse")
include(CPack)
