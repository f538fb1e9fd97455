# How a program of the suite is installed, in the GNU layout (GNUInstallDirs):
#
#   orv_install_program(<name>)
#
# puts the program into bin/ and the bash completion of the suite,
# packaging/completion/orvandel.bash, under its name into
# share/bash-completion/completions/ (the script names every program). (The manual pages are installed from
# their folders by packaging/CMakeLists.txt; the package check makes sure
# that every program has both.) A program of ORV_MENU_PROGRAMS also gets
# its menu entry packaging/desktop/orvandel-<name>.desktop in
# share/applications/ and its icon packaging/icons/orvandel-<name>.svg in
# share/icons/hicolor/scalable/apps/. orv_add_console_program() calls it for
# every text-mode program; the windowed programs and tools/ call it themselves.
# The installed programs are collected in the global property
# ORV_INSTALLED_PROGRAMS for the package check (packaging/CMakeLists.txt).

find_program(ORV_GZIP gzip REQUIRED)

# The programs a desktop offers in its menu: the windowed ones and the
# text-mode ones a student starts by themselves (in a terminal).
set(ORV_MENU_PROGRAMS linalg systutor tabcalc tabulon fracdesk)

set(ORV_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

function(orv_install_program name)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # One completion script serves every program; bash-completion loads it by
  # the program's name.
  install(FILES ${ORV_PACKAGING_DIR}/completion/orvandel.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${name})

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
