# The toolchain of the web build: Debian's emscripten (emcc), so that
#   cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake
# builds the text-mode programs as WebAssembly (scripts/setup.sh web does
# this). The root CMakeLists.txt sees EMSCRIPTEN and turns to the web build.
find_program(ORV_EMCC emcc REQUIRED)
get_filename_component(ORV_EMCC_REAL ${ORV_EMCC} REALPATH)
get_filename_component(ORV_EMSCRIPTEN_ROOT ${ORV_EMCC_REAL} DIRECTORY)
include(${ORV_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# emcc runs its JavaScript tools (the optimizer needs acorn) with node; a
# node from elsewhere than Debian does not look in Debian's module folder.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
