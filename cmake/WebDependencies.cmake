# The web build's libraries: static ones built with emscripten into DIPFLUX_WEB_SYSROOT
# (web/build-sysroot), under the target names the desktop build gets from its packages.
# OpenAL is emscripten's own, on Web Audio.
set(DIPFLUX_WEB_SYSROOT "" CACHE PATH "The sysroot web/build-sysroot made")
if(NOT EXISTS ${DIPFLUX_WEB_SYSROOT}/lib/libSDL2.a)
    message(FATAL_ERROR "no web sysroot at '${DIPFLUX_WEB_SYSROOT}': run web/build")
endif()
set(web_include ${DIPFLUX_WEB_SYSROOT}/include)
set(web_lib ${DIPFLUX_WEB_SYSROOT}/lib)

function(dipflux_web_library target)
    cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE ${ARG_INCLUDES})
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
    target_link_options(${target} INTERFACE ${ARG_OPTIONS})
endfunction()

dipflux_web_library(SDL2::SDL2 INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a)
dipflux_web_library(box2d::box2d INCLUDES ${web_include} LIBS ${web_lib}/libbox2d.a)
dipflux_web_library(pugixml::pugixml INCLUDES ${web_include} LIBS ${web_lib}/libpugixml.a)
dipflux_web_library(PkgConfig::SQLITE3 INCLUDES ${web_include} LIBS ${web_lib}/libsqlite3.a)
dipflux_web_library(PkgConfig::STB INCLUDES ${web_include}/stb ${web_include} LIBS ${web_lib}/libstb.a)
dipflux_web_library(PkgConfig::OPENAL INCLUDES ${web_include} OPTIONS -lopenal)
dipflux_web_library(glm::glm INCLUDES ${web_include})
dipflux_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})

# The game throws and catches C++ exceptions.
add_compile_options(-fexceptions)
# clang warns on class/struct forward declarations that differ (a Microsoft ABI matter only).
add_compile_options(-Wno-mismatched-tags)
add_link_options(-fexceptions)
