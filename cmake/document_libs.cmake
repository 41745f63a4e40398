# The zip container and the XML parser that Word documents need: zlib's
# minizip and expat. Natively Debian's packages; for Windows, Debian's source
# packages (fetched by scripts/deps.sh into build/deps-src), compiled here
# against the MinGW zlib that Debian packages.
if(CMAKE_CROSSCOMPILING)
  enable_language(C)
  set(QUVEX_DEPS_SRC ${PROJECT_SOURCE_DIR}/build/deps-src CACHE PATH
      "Where scripts/deps.sh unpacks the source packages of the Windows build")
  file(GLOB minizip_dir LIST_DIRECTORIES true ${QUVEX_DEPS_SRC}/zlib-*/contrib/minizip)
  file(GLOB expat_dir LIST_DIRECTORIES true ${QUVEX_DEPS_SRC}/expat-*/expat)
  if(NOT minizip_dir OR NOT expat_dir)
    message(FATAL_ERROR "No sources of minizip and expat in ${QUVEX_DEPS_SRC}: run scripts/deps.sh")
  endif()
  # The static zlib: the program is one executable.
  find_library(QUVEX_ZLIB NAMES libz.a REQUIRED)
  find_path(QUVEX_ZLIB_INCLUDE zlib.h REQUIRED)
  add_library(quvex_minizip STATIC ${minizip_dir}/ioapi.c ${minizip_dir}/unzip.c ${minizip_dir}/zip.c)
  target_include_directories(quvex_minizip SYSTEM PUBLIC ${minizip_dir} ${QUVEX_ZLIB_INCLUDE})
  target_link_libraries(quvex_minizip PUBLIC ${QUVEX_ZLIB})
  # Not our code: its warnings are not ours to mend.
  set_target_properties(quvex_minizip PROPERTIES COMPILE_OPTIONS "-w")
  set(EXPAT_BUILD_TOOLS OFF CACHE BOOL "" FORCE)
  set(EXPAT_BUILD_EXAMPLES OFF CACHE BOOL "" FORCE)
  set(EXPAT_BUILD_TESTS OFF CACHE BOOL "" FORCE)
  set(EXPAT_BUILD_DOCS OFF CACHE BOOL "" FORCE)
  set(EXPAT_BUILD_PKGCONFIG OFF CACHE BOOL "" FORCE)
  set(EXPAT_SHARED_LIBS OFF CACHE BOOL "" FORCE)
  set(EXPAT_ENABLE_INSTALL OFF CACHE BOOL "" FORCE)
  # Office documents have no DTD; without DTD support entities cannot
  # expand either (and Debian's patched sources build that way only with
  # autotools' configuration).
  set(EXPAT_DTD OFF CACHE BOOL "" FORCE)
  add_subdirectory(${expat_dir} ${CMAKE_BINARY_DIR}/expat EXCLUDE_FROM_ALL)
  set_target_properties(expat PROPERTIES COMPILE_OPTIONS "-w")
  add_library(quvex_expat INTERFACE)
  target_link_libraries(quvex_expat INTERFACE expat)
  target_compile_definitions(quvex_expat INTERFACE XML_STATIC)
else()
  # Their static archives, so that quvex-cli can be one static executable.
  find_path(QUVEX_MINIZIP_INCLUDE unzip.h PATH_SUFFIXES minizip REQUIRED)
  find_library(QUVEX_MINIZIP NAMES libminizip.a minizip REQUIRED)
  find_library(QUVEX_ZLIB NAMES libz.a z REQUIRED)
  find_library(QUVEX_EXPAT NAMES libexpat.a expat REQUIRED)
  add_library(quvex_minizip INTERFACE)
  target_include_directories(quvex_minizip SYSTEM INTERFACE ${QUVEX_MINIZIP_INCLUDE})
  target_link_libraries(quvex_minizip INTERFACE ${QUVEX_MINIZIP} ${QUVEX_ZLIB})
  add_library(quvex_expat INTERFACE)
  target_link_libraries(quvex_expat INTERFACE ${QUVEX_EXPAT})
endif()
