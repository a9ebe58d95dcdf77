# The browser build (emcmake cmake ...; ./web drives it). The same engine and game sources as the
# desktop, with the browser's window, sounds and GL, and the libraries built here from third_party/.
set(TP ${CMAKE_SOURCE_DIR}/third_party)
set(WEB_OPT -O2)
# The game reports bad data and storage faults with exceptions, so they are caught here too.
# Coroutines hand over to each other by tail calls (Chromium 112, Firefox 121, Safari 18.2 have them).
add_compile_options(${WEB_OPT} -fexceptions -mtail-call -Wno-unused-parameter)

# Header-only libraries come from Debian's include folders, as on the desktop: only those folders,
# linked into one of the build's own (all of /usr/include would bring the host's C library).
set(DEBIAN_HEADERS ${CMAKE_BINARY_DIR}/debian-include)
file(MAKE_DIRECTORY ${DEBIAN_HEADERS})
foreach(item nlohmann glm tiny_gltf.h stb)
  file(CREATE_LINK /usr/include/${item} ${DEBIAN_HEADERS}/${item} SYMBOLIC)
endforeach()

# Libraries the desktop takes from Debian, built from their sources for WebAssembly.
file(GLOB_RECURSE BULLET_SOURCES ${TP}/bullet/src/LinearMath/*.cpp ${TP}/bullet/src/BulletCollision/*.cpp
     ${TP}/bullet/src/BulletDynamics/*.cpp)
add_library(web_bullet STATIC ${BULLET_SOURCES})
target_include_directories(web_bullet SYSTEM PUBLIC ${TP}/bullet/src)
target_compile_options(web_bullet PRIVATE -w)

file(GLOB RECAST_SOURCES ${TP}/recast/Recast/Source/*.cpp ${TP}/recast/Detour/Source/*.cpp)
add_library(web_recast STATIC ${RECAST_SOURCES})
target_include_directories(web_recast SYSTEM PUBLIC ${TP}/recast/Recast/Include ${TP}/recast/Detour/Include)
target_compile_options(web_recast PRIVATE -w)

set(FT ${TP}/freetype/src)
add_library(web_freetype STATIC
  ${FT}/base/ftsystem.c ${FT}/base/ftinit.c ${FT}/base/ftdebug.c ${FT}/base/ftbase.c ${FT}/base/ftbbox.c
  ${FT}/base/ftglyph.c ${FT}/base/ftbitmap.c ${FT}/base/ftmm.c ${FT}/truetype/truetype.c ${FT}/sfnt/sfnt.c
  ${FT}/smooth/smooth.c ${FT}/autofit/autofit.c ${FT}/psnames/psnames.c ${FT}/pshinter/pshinter.c ${FT}/gzip/ftgzip.c)
target_include_directories(web_freetype SYSTEM PUBLIC ${TP}/freetype/include)
target_include_directories(web_freetype PRIVATE ${CMAKE_SOURCE_DIR}/browser/freetype)
target_compile_definitions(web_freetype PRIVATE FT2_BUILD_LIBRARY "FT_CONFIG_MODULES_H=<ftmodule_web.h>")
target_compile_options(web_freetype PRIVATE -w)

add_library(web_sqlite STATIC ${TP}/sqlite/sqlite3.c)
target_include_directories(web_sqlite SYSTEM PUBLIC ${TP}/sqlite)
# One thread, no shared-memory locking: the page is the database's only user.
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
target_compile_options(web_sqlite PRIVATE -w)

file(GLOB SQLITECPP_SOURCES ${TP}/sqlitecpp/src/*.cpp)
add_library(web_sqlitecpp STATIC ${SQLITECPP_SOURCES})
target_include_directories(web_sqlitecpp SYSTEM PUBLIC ${TP}/sqlitecpp/include)
target_link_libraries(web_sqlitecpp PUBLIC web_sqlite)
target_compile_options(web_sqlitecpp PRIVATE -w)

# The engine: the desktop's window, sound decoder and process launcher give way to the page's.
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
# Scripts drive the desktop executable only; the page's probe (a browser test's eyes) shares
# their way of finding objects and reading members.
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/platform/window/Window\\.cpp$|/platform/automation/")
list(APPEND PLATFORM_SOURCES src/platform/automation/ObjectInspector.cpp src/platform/automation/ScreenLocator.cpp)
# Object libraries: components register themselves from static initialisers, so every object is linked.
add_library(fortfire_platform OBJECT ${PLATFORM_SOURCES})
target_include_directories(fortfire_platform PUBLIC src)
# Emscripten's libc++ keeps coroutines under std::experimental; browser/include brings them into std.
target_include_directories(fortfire_platform SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/browser/include)
target_compile_options(fortfire_platform PUBLIC -Wno-deprecated-experimental-coroutine)
target_link_libraries(fortfire_platform PUBLIC web_bullet web_recast web_freetype web_sqlitecpp)
target_include_directories(fortfire_platform SYSTEM PUBLIC ${DEBIAN_HEADERS})
target_include_directories(fortfire_platform SYSTEM PRIVATE ${DEBIAN_HEADERS}/stb)

set(GAME_DIRS contracts app game battle fortress control ballistics damage bosses camera economy ui
    tutorial services effects)
set(GAME_SOURCES)
foreach(dir ${GAME_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS src/${dir}/*.cpp)
  list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
add_library(fortfire_game OBJECT ${GAME_SOURCES} src/app/GameModule.cpp)
target_link_libraries(fortfire_game PUBLIC fortfire_platform)

add_executable(fortfire browser/main.cpp)
target_link_libraries(fortfire PRIVATE fortfire_game fortfire_platform)
set_target_properties(fortfire PROPERTIES SUFFIX ".js")
target_link_options(fortfire PRIVATE ${WEB_OPT} -mtail-call -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -lopenal -lidbfs.js -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall] -fexceptions)
