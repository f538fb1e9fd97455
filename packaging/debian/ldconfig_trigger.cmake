# Run by cpack after it has written the .deb (CPACK_POST_BUILD_SCRIPTS): CPack
# registers a library in /usr/lib by postinst and postrm scripts that call
# ldconfig, where Debian wants the ldconfig trigger. The package is rebuilt
# with the trigger in place of those two scripts; its files stay as they are.
find_program(dpkg_deb dpkg-deb REQUIRED)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${dpkg_deb} --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  set(control ${tree}/DEBIAN)
  foreach(script IN ITEMS postinst postrm)
    if(EXISTS ${control}/${script})
      file(READ ${control}/${script} text)
      string(REGEX REPLACE "#[^\n]*\n|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|ldconfig|fi|[ \t\n]"
                           "" rest "${text}")
      if(NOT rest STREQUAL "")
        message(FATAL_ERROR "${script} does more than call ldconfig:\n${text}")
      endif()
      file(REMOVE ${control}/${script})
    endif()
  endforeach()
  file(WRITE ${control}/triggers "activate-noawait ldconfig\n")
  execute_process(COMMAND ${dpkg_deb} --root-owner-group --build ${tree} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
