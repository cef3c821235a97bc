# Folders point downward: a subsystem folder includes and links only the folders listed before it
# in VELOCARE_FOLDERS (the top CMakeLists.txt). Run as a script:
#   cmake -DROOT=<source folder> "-DFOLDERS=engine;platform;..." -P cmake/CheckLayers.cmake
# It prints every include (`#include "<folder>/..."`) and every link (`velocare_<folder>` in a
# folder's CMakeLists.txt) that reaches a folder at or above its own, and fails when there is one.
if(NOT ROOT OR NOT FOLDERS)
  message(FATAL_ERROR "CheckLayers: ROOT and FOLDERS are needed")
endif()

set(faults 0)

# Prints each line of the files that matches the pattern, with the file and what it does, and
# counts it in faults.
function(report_lines files pattern what)
  set(found ${faults})
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "${pattern}")
    file(RELATIVE_PATH shown ${ROOT} ${file})
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      message("${shown}: ${line} ${what}")
      math(EXPR found "${found} + 1")
    endforeach()
  endforeach()
  set(faults ${found} PARENT_SCOPE)
endfunction()
list(LENGTH FOLDERS count)
foreach(index RANGE 0 ${count})
  if(index EQUAL count)
    break()
  endif()
  list(GET FOLDERS ${index} folder)
  if(NOT IS_DIRECTORY ${ROOT}/${folder})
    continue()
  endif()
  # The folders a file of this one may not name: itself aside, those at or after it.
  math(EXPR next "${index} + 1")
  set(higher "")
  if(next LESS count)
    list(SUBLIST FOLDERS ${next} -1 higher)
  endif()
  if(NOT higher)
    continue()
  endif()
  list(JOIN higher "|" alternatives)

  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  report_lines("${sources}" "^[ \t]*#[ \t]*include[ \t]+\"(${alternatives})/" "reaches above ${folder}/")
  file(GLOB_RECURSE lists ${ROOT}/${folder}/CMakeLists.txt)
  report_lines("${lists}" "velocare_(${alternatives})([^a-z_]|$)" "links above ${folder}/")
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "CheckLayers: ${faults} places reach above their folder")
endif()
message("CheckLayers: every folder includes and links only the folders before it")
