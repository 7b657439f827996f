# Warnings are errors everywhere; the test build adds the sanitizers.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor)
# GCC 12 at -O2 reports std::string appends as overlapping copies (a known false
# positive, GCC bug 105329); keep it a warning so Release builds of correct code pass.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-error=restrict)
endif()

if(DIPFLUX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Every game library is linked into tests and tools as well as the game.
function(dipflux_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
