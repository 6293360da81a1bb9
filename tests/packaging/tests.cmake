# What is installed around the programs: the shell completion and the manual pages checked
# against the programs' own help, and the AppStream metadata. Exit status 77 means the tool a
# test needs (zsh, groff, appstreamcli; all in the Makefile's DEPS) is not installed.
set(TROVIX_PACKAGING_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
foreach(shell bash zsh)
    add_test(NAME tst_completion_${shell}
             COMMAND bash ${TROVIX_PACKAGING_TESTS}/completion-test.sh ${shell}
                     $<TARGET_FILE:trovix-cli> ${PROJECT_SOURCE_DIR}/resources/completion)
endforeach()
set(trovix_gui_program "")
if(TROVIX_BUILD_GUI)
    set(trovix_gui_program $<TARGET_FILE:trovix>)
endif()
add_test(NAME tst_manpages
         COMMAND bash ${TROVIX_PACKAGING_TESTS}/manpages-test.sh ${PROJECT_SOURCE_DIR}/docs/man
                 $<TARGET_FILE:trovix-cli> ${trovix_gui_program})
add_test(NAME tst_metainfo
         COMMAND bash ${TROVIX_PACKAGING_TESTS}/metainfo-test.sh
                 ${PROJECT_SOURCE_DIR}/resources/trovix.metainfo.xml
                 ${PROJECT_SOURCE_DIR}/resources/trovix.desktop)
set_tests_properties(tst_completion_bash tst_completion_zsh tst_manpages tst_metainfo
                     PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
