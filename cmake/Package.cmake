# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` puts in place.
set(CPACK_PACKAGE_NAME quillary)
set(CPACK_PACKAGE_VENDOR "The Quillary Team")
set(CPACK_PACKAGE_CONTACT "The Quillary Team <support@quillary.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Join many word-processor documents into one")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quillary builds an ordered list of documents and joins them into one result file, saved\n"
    "after every document. It reads Office Open XML documents and plain text itself, and older\n"
    "formats through LibreOffice when that is installed. quillary-join runs the same join from\n"
    "a shell or a script.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
# The libraries the programs link come from dpkg-shlibdeps; LibreOffice only converts older
# formats, and the window's Arial is drawn with a metric-compatible font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer-nogui | libreoffice-writer, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
# Debian looks for the package's copyright under its own name, whatever the prefix.
install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
include(CPack)
