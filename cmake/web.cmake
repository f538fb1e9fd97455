# The web build's compile and link settings and orv_add_web_program().
#
# Every program is one module of its own, <build>/bin/<name>.js with its
# <name>.wasm: a factory createOrvProgram() that the page (web/site/run.js)
# calls with the terminal's hooks; main() runs when the page calls it, on
# the file system the page has set up (the work folder in IndexedDB).
# Blocking key reads and pauses unwind to the browser through Asyncify.

# Exceptions (the programs' way out, the key script's end) in the
# JavaScript-based form, which Asyncify can unwind through.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(ORV_WEB_SAMPLES "" CACHE PATH
    "Folder of the bundled task files Zadanie1.. (a native build's samples/)")

set(ORV_WEB_LINK_OPTIONS
    -sASYNCIFY=1
    -sASYNCIFY_STACK_SIZE=131072
    -sALLOW_MEMORY_GROWTH=1
    -sMODULARIZE=1
    -sEXPORT_NAME=createOrvProgram
    -sENVIRONMENT=web
    -sINVOKE_RUN=0
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "-sEXPORTED_FUNCTIONS=['_main','_malloc']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','IDBFS','stringToUTF8','lengthBytesUTF8']")

set_property(GLOBAL PROPERTY ORV_WEB_PROGRAMS "")

# A text-mode program built for the page: linked with the settings above;
# the site (web/CMakeLists.txt) takes its .js and .wasm.
function(orv_add_web_program name)
  target_link_options(${name} PRIVATE ${ORV_WEB_LINK_OPTIONS})
  set_target_properties(${name} PROPERTIES SUFFIX ".js")
  set_property(GLOBAL APPEND PROPERTY ORV_WEB_PROGRAMS ${name})
endfunction()
