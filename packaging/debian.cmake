# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
# The Debian package, made by CPack (tools/package): the dependencies from
# dpkg-shlibdeps, the copyright file and the changelog under the
# documentation folder, the manual pages compressed by the build.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "korvatex")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "KORVA-TEX developers <korvatex@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spanish typing course for the terminal")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "KORVA-TEX recreates, for an 80 x 25 text terminal, the front end of the
Spanish typing course Curso de Mecanografia por Ordenador: a student
record, the history of practised lessons, the course settings and three
exercise levels (key drills and two speed levels). Each student works in a
disk folder of their own; korvatex-disco prepares and checks such folders,
and korvatex-informe writes a CSV and an HTML report of a class.")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Only for the package: Debian's copyright file stands in for LICENSE, and the
# changelog goes in compressed.
if(KORVATEX_DEBIAN_DOCS)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/copyright COPYONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
                     COMMAND ${GZIP_PROGRAM} -n -9 -c ${PROJECT_BINARY_DIR}/packaging/changelog
                             > ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
                     DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog VERBATIM)
  add_custom_target(debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
include(CPack)
