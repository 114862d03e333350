# The game's wrappers of the host class, the native callback the host calls
# and the interface a host implements (GameHost).
add_library(wanko_game_bridge STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AdManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoogleAnalyticsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostClass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalNotification.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReviewManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SNSManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SnsPostResultReceiver.cpp)
target_link_libraries(wanko_game_bridge PUBLIC wanko_engine_bridge wanko_engine_base)
if(NOT EMSCRIPTEN)
  # The entry points of a Java VM (JNI_OnLoad when it loads the library, the
  # native Twitter callback); the browser has none, and no jni.h.
  target_sources(wanko_game_bridge PRIVATE ${CMAKE_CURRENT_LIST_DIR}/JniOnLoad.cpp
                                           ${CMAKE_CURRENT_LIST_DIR}/NativeSendResult.cpp)
  # Nothing in the game calls the two functions the VM looks up by name; make
  # every program or library that links this one keep them.
  target_link_options(wanko_game_bridge INTERFACE
    "LINKER:--undefined=Java_com_MyCompany_lib_twitter_TwitterActivity_nativeSendResult"
    "LINKER:--undefined=JNI_OnLoad")
endif()
