# How a program of the suite is installed, in the GNU layout (GNUInstallDirs):
#
#   orv_install_program(<name>)
#
# puts the program into bin/ and its manual page <name>(1) into
# share/man/man1/. The page is made at build time by help2man from the
# program's --help and --version, with the sections of packaging/man/<name>.h2m
# (its NAME line at least; a missing file is a configure error). A program of
# ORV_MENU_PROGRAMS also gets its menu entry packaging/desktop/orvandel-<name>.desktop
# in share/applications/ and its icon packaging/icons/orvandel-<name>.svg in
# share/icons/hicolor/scalable/apps/. orv_add_console_program() calls it for
# every text-mode program; the windowed programs and tools/ call it themselves.
# The installed programs are collected in the global property
# ORV_INSTALLED_PROGRAMS for the package check (packaging/CMakeLists.txt).

find_program(ORV_HELP2MAN help2man REQUIRED)
find_program(ORV_GZIP gzip REQUIRED)

# The programs a desktop offers in its menu: the windowed ones and the
# text-mode ones a student starts by themselves (in a terminal).
set(ORV_MENU_PROGRAMS linalg systutor tabcalc tabulon fracdesk)

set(ORV_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

function(orv_install_program name)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  set(sections ${ORV_PACKAGING_DIR}/man/${name}.h2m)
  if(NOT EXISTS ${sections})
    message(FATAL_ERROR "orv_install_program(${name}): the manual page needs ${sections} "
                        "with at least its [NAME] section")
  endif()
  set(page ${PROJECT_BINARY_DIR}/man/${name}.1)
  # The program runs without the user's settings file, so that a bad one
  # cannot change the page or stop the build.
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/man/no-settings
            ${ORV_HELP2MAN} --no-info --locale=C.UTF-8 --section=1 --include=${sections} --output=${page}
            $<TARGET_FILE:${name}>
    COMMAND ${ORV_GZIP} -9nf ${page}
    DEPENDS ${name} ${sections}
    COMMENT "Manual page ${name}(1)"
    VERBATIM)
  add_custom_target(${name}_man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  if(name IN_LIST ORV_MENU_PROGRAMS)
    set(entry ${ORV_PACKAGING_DIR}/desktop/orvandel-${name}.desktop)
    set(icon ${ORV_PACKAGING_DIR}/icons/orvandel-${name}.svg)
    foreach(file IN ITEMS ${entry} ${icon})
      if(NOT EXISTS ${file})
        message(FATAL_ERROR "orv_install_program(${name}): a menu program needs ${file}")
      endif()
    endforeach()
    install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endif()
  set_property(GLOBAL APPEND PROPERTY ORV_INSTALLED_PROGRAMS ${name})
endfunction()
