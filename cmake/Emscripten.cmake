# The browser and Node builds with Emscripten. Debian's package files for GLM and nlohmann-json add the
# host's /usr/include, which would shadow Emscripten's own libc, so the build sees only the header
# folders it needs from there (GLM, nlohmann-json, stb), through a folder of links.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(folder glm nlohmann stb)
  file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${host_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
# Emscripten's own OpenGL ES 3.0 (WebGL2), GLFW and OpenAL (over Web Audio), under the names the native build finds them by.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::GLFW INTERFACE IMPORTED)
target_link_options(PkgConfig::GLFW INTERFACE -sUSE_GLFW=3)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)
# No threads: the browser build must run on plain static hosting, without cross-origin isolation.
add_library(Threads::Threads INTERFACE IMPORTED)

add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The pre-standard coroutine header is all this libc++ has (see platform/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Small code: the page is downloaded on a phone. But glm's small vector operators are inlined even so:
# out of line, their calls cost a third of the simulation's time.
add_compile_definitions(GLM_FORCE_INLINE)
set(NUMROLL_WASM_OPT -Oz CACHE STRING "the optimisation level of the wasm build")
add_compile_options(${NUMROLL_WASM_OPT} -flto)
# emcc turns -Os and -Oz into -fno-inline-functions as well, which marks every function noinline: even
# an iterator's increment stayed a call (V8 inlines no wasm calls), and the size-optimised inliner, let
# loose again, makes the wasm both smaller and twice as fast.
add_compile_options(-sINLINING_LIMIT=0)
add_link_options(${NUMROLL_WASM_OPT} -flto)
# Two features every browser has had since 2021 (Safari 15, Chrome 75, Firefox 79; Node 18): memory.copy
# and memory.fill in place of the C library's loops (copies of small structures were a twentieth of the
# simulation's time), and float-to-int conversions without the range checks around each one.
add_compile_options(-mbulk-memory -mnontrapping-fptoint)
add_link_options(-mbulk-memory -mnontrapping-fptoint)
