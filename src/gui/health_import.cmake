# Import from other password managers, the health report, the strength bar and the mark on
# expired entries.
target_sources(trovix_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/app/BusyWork.h ${CMAKE_CURRENT_LIST_DIR}/app/BusyWork.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands/ImportCommands.h
    ${CMAKE_CURRENT_LIST_DIR}/commands/ImportCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands/HealthCommands.h
    ${CMAKE_CURRENT_LIST_DIR}/commands/HealthCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands/TreeSnapshot.h
    ${CMAKE_CURRENT_LIST_DIR}/commands/TreeSnapshot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogs/CHealthDlg.h ${CMAKE_CURRENT_LIST_DIR}/dialogs/CHealthDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogs/StrengthBar.h ${CMAKE_CURRENT_LIST_DIR}/dialogs/StrengthBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tree/ExpiredLook.h ${CMAKE_CURRENT_LIST_DIR}/tree/ExpiredLook.cpp
)
