# Checks at build time that every help topic the programs open has a page in the help collection.
# Reads the topic numbers written in the calls ShowHelpTopic(...), HilfeThemaSetzen(..., n) and
# HilfeThema(n) of every source file under the given folders, and the topic keywords
# (id="thema.<n>") of the help project; a topic without a keyword, or a keyword whose page file is
# missing, stops the build. Writes the topics found, one line each ("<n> <first file>"), to AUSGABE
# (only when they changed) and touches STEMPEL.
#
#   cmake -DWURZEL=<source tree> -DORDNER=platform,common,... -DPROJEKT=<.qhp>
#         -DAUSGABE=<list> -DSTEMPEL=<stamp> -P themenpruefung.cmake

foreach(var WURZEL ORDNER PROJEKT AUSGABE STEMPEL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "themenpruefung.cmake: ${var} fehlt")
  endif()
endforeach()
string(REPLACE "," ";" ORDNER "${ORDNER}")

# Topics named by the help project.
file(READ "${PROJEKT}" projekt)
string(REGEX MATCHALL "id=\"thema\\.[0-9]+\"" kennungen "${projekt}")
set(seitenthemen)
foreach(k IN LISTS kennungen)
  string(REGEX REPLACE "id=\"thema\\.([0-9]+)\"" "\\1" n "${k}")
  list(APPEND seitenthemen ${n})
endforeach()
get_filename_component(projektordner "${PROJEKT}" DIRECTORY)
string(REGEX MATCHALL "(ref|file)=\"[^\"]*\"|<file>[^<]*</file>" verweise "${projekt}")
foreach(v IN LISTS verweise)
  string(REGEX REPLACE "^(ref|file)=\"([^\"#]*).*$" "\\2" datei "${v}")
  string(REGEX REPLACE "^<file>([^<]*)</file>$" "\\1" datei "${datei}")
  if(NOT datei STREQUAL "" AND NOT EXISTS "${projektordner}/${datei}")
    message(FATAL_ERROR "Die Hilfe nennt die Seite ${datei}, die es nicht gibt (${PROJEKT}).")
  endif()
endforeach()

# Topics the programs open.
set(gefunden)
set(fehlend)
foreach(ordner IN LISTS ORDNER)
  file(GLOB_RECURSE quellen "${WURZEL}/${ordner}/*.cpp" "${WURZEL}/${ordner}/*.h")
  list(SORT quellen)
  foreach(quelle IN LISTS quellen)
    file(READ "${quelle}" inhalt)
    string(REGEX MATCHALL "(ShowHelpTopic|HilfeThemaSetzen|HilfeThema)[ \t\r\n]*\\([^()]*\\)" aufrufe "${inhalt}")
    foreach(aufruf IN LISTS aufrufe)
      string(REGEX REPLACE "^[A-Za-z]+[ \t\r\n]*\\(" "" argumente "${aufruf}")
      string(REGEX MATCHALL "[A-Za-z0-9_.]+" woerter "${argumente}")
      foreach(wort IN LISTS woerter)
        if(wort MATCHES "^[0-9]+$")
          math(EXPR n "${wort}")
          file(RELATIVE_PATH rel "${WURZEL}" "${quelle}")
          if(NOT DEFINED quelle_${n})
            set(quelle_${n} "${rel}")
            list(APPEND gefunden ${n})
          endif()
          list(FIND seitenthemen ${n} pos)
          if(pos LESS 0)
            list(APPEND fehlend "Hilfethema ${n} (${rel}) hat keine Seite in der Hilfe.")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(fehlend)
  list(REMOVE_DUPLICATES fehlend)
  list(JOIN fehlend "\n" text)
  message(FATAL_ERROR "${text}\nJedes Hilfethema braucht ein Stichwort id=\"thema.<n>\" in ${PROJEKT}.")
endif()

list(SORT gefunden COMPARE NATURAL)
set(liste "")
foreach(n IN LISTS gefunden)
  string(APPEND liste "${n} ${quelle_${n}}\n")
endforeach()
set(alt "")
if(EXISTS "${AUSGABE}")
  file(READ "${AUSGABE}" alt)
endif()
if(NOT alt STREQUAL liste)
  file(WRITE "${AUSGABE}" "${liste}")
endif()
file(TOUCH "${STEMPEL}")
