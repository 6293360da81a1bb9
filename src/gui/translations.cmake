# Translations: the .ts files live in translations/ at the top of the repository. The build
# compiles them with lrelease into translations/ beside the program, where it looks first, and
# installs them under share/trovix/translations.
#
# After texts in the code change, bring the .ts files up to date with
#     cmake --build build --target update_translations
# then translate what it reports as unfinished (Qt Linguist, or by hand).
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(TROVIX_TS_FILES ${PROJECT_SOURCE_DIR}/translations/trovix_de.ts)
# Every tr() of the window lives under src/gui; the core marks the texts the window shows
# (its messages, the root's name) with QT_TRANSLATE_NOOP.
set(TROVIX_TR_SOURCES ${PROJECT_SOURCE_DIR}/src/gui ${PROJECT_SOURCE_DIR}/src/core)
# The tests check the .ts files against the same sources.
set(TROVIX_TS_FILES ${TROVIX_TS_FILES} PARENT_SCOPE)
set(TROVIX_TR_SOURCES ${TROVIX_TR_SOURCES} PARENT_SCOPE)

set_source_files_properties(${TROVIX_TS_FILES} PROPERTIES
    OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/translations)
qt_add_lrelease(trovix TS_FILES ${TROVIX_TS_FILES} QM_FILES_OUTPUT_VARIABLE TROVIX_QM_FILES)
install(FILES ${TROVIX_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/trovix/translations)

# Keeps every translation: a text that moved to another class keeps its translation (lupdate's
# same-text rule), and texts no longer in the code stay in the file as vanished.
add_custom_target(update_translations
    COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate>
            "-DSOURCES=${TROVIX_TR_SOURCES}" "-DTS_FILES=${TROVIX_TS_FILES}"
            -P ${PROJECT_SOURCE_DIR}/translations/update.cmake
    VERBATIM)

# The help page in German, beside the English one: Help opens it while the window speaks
# German.
install(FILES ${PROJECT_SOURCE_DIR}/resources/help_de.html DESTINATION ${CMAKE_INSTALL_DATADIR}/trovix)
configure_file(${PROJECT_SOURCE_DIR}/resources/help_de.html ${CMAKE_CURRENT_BINARY_DIR}/help_de.html
               COPYONLY)
