trovix_test(tst_settingsstore SOURCES gui/tst_settingsstore.cpp)
trovix_test(tst_trovixview SOURCES gui/tst_trovixview.cpp gui/GuiFixture.h gui/ScriptedPrompt.h
            LIBS trovix_gui)
trovix_test(tst_mainframe SOURCES gui/tst_mainframe.cpp gui/GuiFixture.h gui/ScriptedPrompt.h
            LIBS trovix_gui)
trovix_test(tst_qtprompt SOURCES gui/tst_qtprompt.cpp LIBS trovix_gui)
trovix_test(tst_fieldactions SOURCES gui/tst_fieldactions.cpp gui/GuiFixture.h gui/ScriptedPrompt.h
            gui/FakeClipboard.h gui/RecordingOpener.h LIBS trovix_gui)
# Help looks beside the program first; the test checks the build tree has the page there.
target_compile_definitions(tst_fieldactions PRIVATE TROVIX_GUI_DIR="$<TARGET_FILE_DIR:trovix>"
                           TROVIX_HELP_SOURCE="${PROJECT_SOURCE_DIR}/resources/help.html")
trovix_test(tst_treeclipboard SOURCES gui/tst_treeclipboard.cpp gui/GuiFixture.h
            gui/ScriptedPrompt.h gui/FakeClipboard.h LIBS trovix_gui)
trovix_test(tst_filecommands SOURCES gui/tst_filecommands.cpp gui/GuiFixture.h gui/FakeClipboard.h
            gui/ScriptedPrompt.h gui/FileTestUtil.h FileSizeLimit.h LIBS trovix_gui)
trovix_test(tst_startupopen SOURCES gui/tst_startupopen.cpp gui/ScriptedPrompt.h gui/FileTestUtil.h
            LIBS trovix_gui)
trovix_test(tst_passworddialogs SOURCES gui/tst_passworddialogs.cpp gui/ScriptedPrompt.h
            LIBS trovix_gui)
add_executable(filesave_helper gui/filesave_helper.cpp gui/ScriptedPrompt.h)
target_link_libraries(filesave_helper PRIVATE trovix_gui)
trovix_test(tst_filesavecrash SOURCES gui/tst_filesavecrash.cpp gui/GuiFixture.h
            gui/ScriptedPrompt.h LIBS trovix_gui)
target_compile_definitions(tst_filesavecrash PRIVATE
                           FILESAVE_HELPER="$<TARGET_FILE:filesave_helper>")
add_dependencies(tst_filesavecrash filesave_helper)
trovix_test(tst_finder SOURCES gui/tst_finder.cpp gui/GuiFixture.h gui/ScriptedPrompt.h
            LIBS trovix_gui)
trovix_test(tst_passworddlg SOURCES gui/tst_passworddlg.cpp gui/ModalDriver.h gui/ScriptedPrompt.h
            gui/FakeClipboard.h gui/RecordingOpener.h LIBS trovix_gui)
trovix_test(tst_generatordlg SOURCES gui/tst_generatordlg.cpp gui/ModalDriver.h LIBS trovix_gui)
trovix_test(tst_folderdlg SOURCES gui/tst_folderdlg.cpp gui/ModalDriver.h LIBS trovix_gui)
trovix_test(tst_optionsdlg SOURCES gui/tst_optionsdlg.cpp gui/ModalDriver.h gui/ScriptedPrompt.h
            LIBS trovix_gui)
trovix_test(tst_aboutdlg SOURCES gui/tst_aboutdlg.cpp gui/ModalDriver.h gui/RecordingOpener.h
            LIBS trovix_gui)
# The translations: the dialogs with and without German, the choice of language, and the .ts
# files against the texts of the code (lupdate and lrelease run on copies in temporary folders).
trovix_test(tst_translations SOURCES gui/tst_translations.cpp gui/ScriptedPrompt.h
            gui/RecordingOpener.h LIBS trovix_gui)
# The folders lupdate scans, joined by "|": a ";" would split the definition.
list(JOIN TROVIX_TR_SOURCES "|" trovix_tr_sources)
target_compile_definitions(tst_translations PRIVATE
                           TROVIX_QM_DIR="$<TARGET_FILE_DIR:trovix>/translations"
                           TROVIX_TS_DIR="${PROJECT_SOURCE_DIR}/translations"
                           TROVIX_TR_SOURCES="${trovix_tr_sources}"
                           TROVIX_LUPDATE="$<TARGET_FILE:Qt6::lupdate>"
                           TROVIX_LRELEASE="$<TARGET_FILE:Qt6::lrelease>")
add_dependencies(tst_translations trovix_lrelease)
trovix_test(tst_controllers SOURCES gui/tst_controllers.cpp gui/ScriptedPrompt.h gui/FakeClipboard.h
            LIBS trovix_gui)
# Import, the health report, the strength bar and the mark on expired entries.
trovix_test(tst_importcommand SOURCES gui/tst_importcommand.cpp gui/GuiFixture.h
            gui/ScriptedPrompt.h LIBS trovix_gui)
target_compile_definitions(tst_importcommand PRIVATE
                           TROVIX_IMPORT_DATA="${CMAKE_SOURCE_DIR}/tests/data/import")
trovix_test(tst_expiredmark SOURCES gui/tst_expiredmark.cpp gui/GuiFixture.h gui/ScriptedPrompt.h
            LIBS trovix_gui)
trovix_test(tst_healthreport SOURCES gui/tst_healthreport.cpp gui/GuiFixture.h
            gui/ScriptedPrompt.h LIBS trovix_gui)
trovix_test(tst_strengthbar SOURCES gui/tst_strengthbar.cpp gui/ModalDriver.h gui/ScriptedPrompt.h
            LIBS trovix_gui)
# The vault formats in the window: Save As types, the legacy bar, the key derivation off the
# window's thread.
trovix_test(tst_vaultformats SOURCES gui/tst_vaultformats.cpp gui/ScriptedPrompt.h
            LIBS trovix_gui)
trovix_test(tst_legacyformatbar SOURCES gui/tst_legacyformatbar.cpp gui/GuiFixture.h
            gui/ScriptedPrompt.h LIBS trovix_gui)
trovix_test(tst_busywork SOURCES gui/tst_busywork.cpp LIBS trovix_gui)
trovix_test(tst_vaultsync SOURCES gui/tst_vaultsync.cpp gui/GuiFixture.h gui/ScriptedPrompt.h
            core/MergeTestUtil.h LIBS trovix_gui trovix_cli_lib)
trovix_test(tst_clipboardtimeout SOURCES gui/tst_clipboardtimeout.cpp gui/GuiFixture.h
            gui/ScriptedPrompt.h gui/FakeClipboard.h gui/FakeClock.h LIBS trovix_gui)
trovix_test(tst_lock SOURCES gui/tst_lock.cpp gui/GuiFixture.h gui/ScriptedPrompt.h
            gui/FakeClipboard.h gui/FakeClock.h gui/ModalDriver.h LIBS trovix_gui)
