# Cross-compiling the game to a WebAssembly module for the page (web/): Debian's clang-19 and
# lld-19 with the wasm32 libc++ and wasi-libc. Used by scripts/web:
#   cmake -S . -B build/web-obj -DCMAKE_TOOLCHAIN_FILE=engine/backends/web/wasm32-wasi.cmake
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_EXECUTABLE_SUFFIX ".wasm")
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -DJSON_NOEXCEPTION")
# A reactor: the page calls the module's exports frame by frame instead of one main().
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-mexec-model=reactor -Wl,--no-entry -Wl,-z,stack-size=1048576 -Wl,--strip-all")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(BABYCARE_WEB ON CACHE BOOL "" FORCE)
