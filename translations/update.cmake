# Brings the .ts files up to date with the texts in the code. Run through the build:
#     cmake --build build --target update_translations
# Inputs: LUPDATE (the lupdate program), SOURCES (folders to scan), TS_FILES.
#
# lupdate keeps every translation whose text and class are unchanged. A text that moved to
# another class, or that is now wrapped in tr() for the first time while the file already had
# it, gets the translation it had (the same-text rule) marked unfinished; those are taken as
# finished here, since the English text is the same. Guessing from similar texts is off: such
# guesses need a translator's eye. Texts gone from the code stay in the file as vanished, so
# their translations come back when the text does.
foreach(var LUPDATE SOURCES TS_FILES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "update.cmake needs -D${var}=...")
    endif()
endforeach()

foreach(ts IN LISTS TS_FILES)
    execute_process(
        COMMAND ${LUPDATE} ${SOURCES} -ts ${ts} -locations none -no-ui-lines
                -disable-heuristic similartext -disable-heuristic number
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${ts}")
    endif()
    file(READ ${ts} content)
    # A translation that is there (its first character is no tag) came from the same text.
    string(REGEX REPLACE "<translation type=\"unfinished\">([^< \n])" "<translation>\\1"
           content "${content}")
    file(WRITE ${ts} "${content}")
    string(REGEX MATCHALL "<translation type=\"unfinished\">" open "${content}")
    list(LENGTH open count)
    if(count GREATER 0)
        message(WARNING "${ts}: ${count} text(s) still to translate")
    else()
        message(STATUS "${ts}: every text is translated")
    endif()
endforeach()
