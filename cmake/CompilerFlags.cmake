# Warnings are errors everywhere; the test build adds the sanitizers.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor)
# GCC 12 reports impossible overlaps inside std::string concatenation at -O2 (GCC bug
# 105329); the warning is wrong there and nowhere useful in our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)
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
