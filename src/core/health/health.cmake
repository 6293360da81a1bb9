# The vault health check: password strength (the zxcvbn estimator, Debian's libzxcvbn-dev
# with its dictionaries compiled in), a local breach list and the report built from both.
find_path(ZXCVBN_INCLUDE_DIR zxcvbn.h REQUIRED)
find_library(ZXCVBN_LIBRARY zxcvbn REQUIRED)
target_sources(trovix_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PasswordStrength.h
    ${CMAKE_CURRENT_LIST_DIR}/PasswordStrength.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BreachList.h
    ${CMAKE_CURRENT_LIST_DIR}/BreachList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Expiry.h
    ${CMAKE_CURRENT_LIST_DIR}/HealthReport.h
    ${CMAKE_CURRENT_LIST_DIR}/VaultAnalyzer.h
    ${CMAKE_CURRENT_LIST_DIR}/VaultAnalyzer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HealthReportFormat.h
    ${CMAKE_CURRENT_LIST_DIR}/HealthReportFormat.cpp
)
target_include_directories(trovix_core PRIVATE ${ZXCVBN_INCLUDE_DIR})
target_link_libraries(trovix_core PRIVATE ${ZXCVBN_LIBRARY})
