# The settings store: the user's options and the last vault's path, kept between runs.
target_sources(trovix_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TrovixSettings.h
    ${CMAKE_CURRENT_LIST_DIR}/SettingsStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Settings.h ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
)
