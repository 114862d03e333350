# Installs the game from a build into a fresh folder and plays a minute on it,
# with nothing from the build or the environment to lean on.
#   -DMODE=install   cmake --install -DBUILD= --prefix <WORK>/prefix, then the
#                    whole tree moves to <WORK>/moved (it must be relocatable)
#   -DMODE=deb       cpack -G DEB in -DBUILD=, then dpkg-deb -x into <WORK>/root
# -DWORK= a scratch folder, -DSCRIPT= the script to play, -DAPP_ID= the
# desktop and AppStream id.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "${shown}: exited with ${rc}:\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "install")
  run(${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}/prefix")
  file(RENAME "${WORK}/prefix" "${WORK}/moved")
  set(root "${WORK}/moved")
  set(prefix "${WORK}/prefix")
elseif(MODE STREQUAL "deb")
  run(${CMAKE_COMMAND} -E chdir "${BUILD}" cpack -G DEB -B "${WORK}/package")
  file(GLOB debs "${WORK}/package/*.deb")
  list(LENGTH debs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack wrote ${count} .deb files in ${WORK}/package, not one")
  endif()
  run(dpkg-deb --field "${debs}" Package Version Architecture Maintainer Section Depends Description)
  foreach(field "Package: wanko" "Section: games" "Maintainer: " "Depends: .*libsdl2-2.0-0" "Description: ")
    if(NOT run_output MATCHES "${field}")
      message(FATAL_ERROR "the package's control fields lack \"${field}\":\n${run_output}")
    endif()
  endforeach()
  run(dpkg-deb -x "${debs}" "${WORK}/root")
  set(root "${WORK}/root/usr")
  set(prefix /usr)
else()
  message(FATAL_ERROR "MODE must be install or deb, not \"${MODE}\"")
endif()

foreach(file games/wanko share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
             share/man/man6/wanko.6.gz share/doc/wanko/copyright share/doc/wanko/changelog.gz
             share/doc/wanko/scripting.md share/icons/hicolor/48x48/apps/${APP_ID}.png
             share/icons/hicolor/128x128/apps/${APP_ID}.png share/icons/hicolor/256x256/apps/${APP_ID}.png
             share/icons/hicolor/512x512/apps/${APP_ID}.png share/wanko/assets/nukamiso.ttf)
  if(NOT EXISTS "${root}/${file}")
    message(FATAL_ERROR "the installed tree has no ${file} (under ${root})")
  endif()
endforeach()
file(GLOB_RECURSE libraries "${root}/lib*/libwanko_game.so")
if(NOT libraries)
  message(FATAL_ERROR "the installed tree has no libwanko_game.so (under ${root})")
endif()

# The man page names the folders of this install (the prefix it was installed
# into) and lists the script commands.
run(gzip -dc "${root}/share/man/man6/wanko.6.gz")
foreach(line ".I ${prefix}/share/wanko/assets" ".I ${prefix}/share/doc/wanko/scripting.md"
             ".SH SCRIPT COMMANDS" ".BI screenshot \" FILE\"")
  string(FIND "\n${run_output}\n" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the installed man page has no line \"${line}\":\n${run_output}")
  endif()
endforeach()

# A fresh home and save: the game must find its library and assets from its
# own folder and keep the save in $XDG_DATA_HOME/wanko.
file(MAKE_DIRECTORY "${WORK}/home")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=WANKO_ASSETS --unset=LD_LIBRARY_PATH --unset=DISPLAY
    "HOME=${WORK}/home" "XDG_DATA_HOME=${WORK}/home/data" TZ=Asia/Tokyo
    "${root}/games/wanko" --headless --script "${SCRIPT}" --clock "2026-12-23 10:00:00" --seed 1
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed wanko exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "played a minute")
  message(FATAL_ERROR "the installed wanko did not play the script to its end:\n${out}\n${err}")
endif()
if(NOT EXISTS "${WORK}/home/data/wanko/wanko.sqlite")
  message(FATAL_ERROR "the installed wanko kept no save in $XDG_DATA_HOME/wanko (${WORK}/home/data/wanko)")
endif()
