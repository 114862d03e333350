# The audio interface's shared instance and the recording player.
wanko_add_gtest(engine_audio_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RecordingAudioEngineTest.cpp
  LIBS wanko_engine_audio)
