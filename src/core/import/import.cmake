# Importing the CSV exports of other password managers (and of Trovix itself) into a vault.
target_sources(trovix_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CsvReader.h
    ${CMAKE_CURRENT_LIST_DIR}/CsvReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrovixCsv.h
    ${CMAKE_CURRENT_LIST_DIR}/TrovixCsv.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CsvSources.h
    ${CMAKE_CURRENT_LIST_DIR}/CsvSources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CsvRows.h
    ${CMAKE_CURRENT_LIST_DIR}/CsvRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CsvImport.h
    ${CMAKE_CURRENT_LIST_DIR}/CsvImport.cpp
)
