# The sound module of the asset generator: a synthesiser that composes and
# renders the music and effects and encodes them as MP3 with libmp3lame.
# Include this file; it sets ASSETGEN_SOUND_SOURCES (absolute paths) and
# ASSETGEN_SOUND_LIBS (what those sources link against), and defines the
# library target assetgen_sound built from them.
get_filename_component(_sound_dir ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)
get_filename_component(_sound_root ${_sound_dir}/../../.. ABSOLUTE)

find_library(MP3LAME_LIBRARY mp3lame)
find_path(MP3LAME_INCLUDE_DIR lame/lame.h)
if(NOT MP3LAME_LIBRARY OR NOT MP3LAME_INCLUDE_DIR)
  message(FATAL_ERROR "libmp3lame not found: install the Debian package libmp3lame-dev")
endif()
find_package(Threads REQUIRED)

set(ASSETGEN_SOUND_SOURCES
  ${_sound_dir}/Arranger.cpp
  ${_sound_dir}/AudioBuffer.cpp
  ${_sound_dir}/Chord.cpp
  ${_sound_dir}/ChordTrack.cpp
  ${_sound_dir}/DrumKit.cpp
  ${_sound_dir}/Echo.cpp
  ${_sound_dir}/EffectBook.cpp
  ${_sound_dir}/Envelope.cpp
  ${_sound_dir}/Instrument.cpp
  ${_sound_dir}/Mastering.cpp
  ${_sound_dir}/Mp3Encoder.cpp
  ${_sound_dir}/Notation.cpp
  ${_sound_dir}/Osc.cpp
  ${_sound_dir}/Patches.cpp
  ${_sound_dir}/Reverb.cpp
  ${_sound_dir}/Song.cpp
  ${_sound_dir}/SoundCatalog.cpp
  ${_sound_dir}/SoundGen.cpp
  ${_sound_dir}/Svf.cpp
  ${_sound_dir}/TuneBook.cpp)

# The module as a library too, compiled once for the generator, the tests and
# the preview. Its synthesis loops run at every build, Debug ones included:
# they are optimised whatever the build type, so the whole set renders in seconds.
set(ASSETGEN_SOUND_LIBS ${MP3LAME_LIBRARY} Threads::Threads)
if(NOT TARGET assetgen_sound)
  add_library(assetgen_sound STATIC ${ASSETGEN_SOUND_SOURCES})
  target_include_directories(assetgen_sound PUBLIC ${_sound_root} ${MP3LAME_INCLUDE_DIR})
  target_link_libraries(assetgen_sound PUBLIC ${ASSETGEN_SOUND_LIBS})
  target_compile_options(assetgen_sound PRIVATE -O2)
endif()

# sound_preview [--wav] OUT_DIR [FILE...]: writes the sounds for listening, with timings.
if(NOT TARGET sound_preview)
  add_executable(sound_preview ${_sound_dir}/SoundPreview.cpp)
  target_link_libraries(sound_preview PRIVATE assetgen_sound)
endif()
