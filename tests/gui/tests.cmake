trovix_test(tst_settingsstore SOURCES gui/tst_settingsstore.cpp)
trovix_test(tst_trovixview SOURCES gui/tst_trovixview.cpp gui/GuiFixture.h gui/ScriptedPrompt.h
            LIBS trovix_gui)
trovix_test(tst_mainframe SOURCES gui/tst_mainframe.cpp gui/GuiFixture.h gui/ScriptedPrompt.h
            LIBS trovix_gui)
trovix_test(tst_qtprompt SOURCES gui/tst_qtprompt.cpp LIBS trovix_gui)
