# Third-party libraries, each as a target PkgConfig::<name>. GLM, Boost.Describe, nlohmann/json and
# CLI11 are headers in the system's include path and need none.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(tesslo_find name)
  pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
endfunction()

tesslo_find(crypto libcrypto)
tesslo_find(curl libcurl)
tesslo_find(ffmpeg libavcodec libavformat libavutil libswresample libswscale)
tesslo_find(fluidsynth fluidsynth)
tesslo_find(fmt fmt)
tesslo_find(gles egl glesv2)
tesslo_find(httplib cpp-httplib)
tesslo_find(icu icu-uc icu-i18n)
tesslo_find(imgui imgui)
tesslo_find(jpeg libjpeg)
tesslo_find(openal openal)
tesslo_find(pango pangocairo pangoft2 fontconfig)
tesslo_find(png libpng)
tesslo_find(pugixml pugixml)
tesslo_find(rsvg librsvg-2.0)
tesslo_find(sdl sdl2)
tesslo_find(secret libsecret-1)
tesslo_find(sigc sigc++-3.0)
tesslo_find(sndfile sndfile)
tesslo_find(sqlite sqlite3)
tesslo_find(vorbis vorbisenc vorbis ogg)
tesslo_find(yaml yaml-cpp)
tesslo_find(zip libzip)

# FluidSynth passes on a terminal library's feature macros, which clash with the C library's own.
get_target_property(options PkgConfig::fluidsynth INTERFACE_COMPILE_OPTIONS)
list(FILTER options EXCLUDE REGEX "_SOURCE")
set_target_properties(PkgConfig::fluidsynth PROPERTIES INTERFACE_COMPILE_OPTIONS "${options}")
