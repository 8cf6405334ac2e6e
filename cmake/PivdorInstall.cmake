# Install rules and the Debian package: `cpack -G DEB` in the build tree
# (scripts/package.sh) makes pivdorpr_<version>_<arch>.deb.
include(GNUInstallDirs)
# Directories of a package are 0755 whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(pivdor_data ${PROJECT_SOURCE_DIR}/data)
set(pivdor_docdir ${CMAKE_INSTALL_DATADIR}/doc/pivdorpr)

install(TARGETS pivdorpr pivdor-modem RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The dialer finds these through ../share/pivdorpr from its own directory.
install(FILES ${pivdor_data}/pivdorpr.hlp ${pivdor_data}/pivdor.lgo
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pivdorpr)
install(FILES ${pivdor_data}/desktop/pivdorpr.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pivdor_data}/desktop/org.pivdor.pivdorpr.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${pivdor_data}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${pivdor_data}/package/copyright DESTINATION ${pivdor_docdir})

# Manual pages and the changelog go compressed, reproducibly (no name, no time).
set(pivdor_gz_dir ${PROJECT_BINARY_DIR}/package)
set(pivdor_gz_files "")
foreach(page pivdorpr.1 pivdor-modem.1)
  list(APPEND pivdor_gz_files ${pivdor_gz_dir}/${page}.gz)
  add_custom_command(OUTPUT ${pivdor_gz_dir}/${page}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${pivdor_gz_dir}
                     COMMAND gzip -9n -c ${pivdor_data}/man/${page} > ${pivdor_gz_dir}/${page}.gz
                     DEPENDS ${pivdor_data}/man/${page} VERBATIM)
  install(FILES ${pivdor_gz_dir}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
list(APPEND pivdor_gz_files ${pivdor_gz_dir}/changelog.gz)
add_custom_command(OUTPUT ${pivdor_gz_dir}/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${pivdor_gz_dir}
                   COMMAND gzip -9n -c ${pivdor_data}/package/changelog > ${pivdor_gz_dir}/changelog.gz
                   DEPENDS ${pivdor_data}/package/changelog VERBATIM)
install(FILES ${pivdor_gz_dir}/changelog.gz DESTINATION ${pivdor_docdir})
add_custom_target(pivdor_package_files ALL DEPENDS ${pivdor_gz_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pivdorpr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pivdor Pro developers")
set(CPACK_PACKAGE_CONTACT
    "Pivdor Pro developers <maintainers@users.noreply.c-seed-cc204a03.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop telephone dialer for Hayes modems")
# CPack puts the summary first and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pivdor Pro takes a number from its keypad, its memory pad, its call log or
the text highlighted in another program, composes the dial string by the
user's calling rules and sends it to any modem that speaks AT commands:
USB, serial, or a phone on a Bluetooth serial port. It redials a busy line,
times the call on an always-on-top bar and keeps a fixed-column call log.
.
The package also holds pivdor-modem, a simulated Hayes modem on a
pseudo-terminal for trying the dialer without a telephone line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin is not a link-time library; the fonts keep the
# fixed columns aligned.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
