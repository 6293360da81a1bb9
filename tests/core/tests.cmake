trovix_test(tst_vaultcipher SOURCES core/tst_vaultcipher.cpp)
trovix_test(tst_treectrl SOURCES core/tst_treectrl.cpp)
trovix_test(tst_vaultformat SOURCES core/tst_vaultformat.cpp core/VaultTestUtil.h)
trovix_test(tst_vaulttime SOURCES core/tst_vaulttime.cpp ENV TZ=Europe/Berlin)
trovix_test(tst_vaultfile SOURCES core/tst_vaultfile.cpp core/VaultTestUtil.h FileSizeLimit.h
            HugeFieldVault.h)
trovix_test(tst_search SOURCES core/tst_search.cpp core/VaultTestUtil.h)
trovix_test(tst_clipline SOURCES core/tst_clipline.cpp)
trovix_test(tst_passwordgenerator SOURCES core/tst_passwordgenerator.cpp)
trovix_test(tst_urlopener SOURCES core/tst_urlopener.cpp)
add_executable(savecrash_helper core/savecrash_helper.cpp)
target_link_libraries(savecrash_helper PRIVATE trovix_core)
trovix_test(tst_savecrash SOURCES core/tst_savecrash.cpp)
target_compile_definitions(tst_savecrash PRIVATE SAVECRASH_HELPER="$<TARGET_FILE:savecrash_helper>")
add_dependencies(tst_savecrash savecrash_helper)
trovix_test(tst_searchindex SOURCES core/tst_searchindex.cpp)
trovix_test(tst_strongformat SOURCES core/tst_strongformat.cpp core/StrongTestUtil.h
            core/VaultTestUtil.h LIBS PkgConfig::SODIUM)
target_compile_definitions(tst_strongformat PRIVATE TROVIX_DOCS="${CMAKE_SOURCE_DIR}/docs")
trovix_test(tst_strongtamper SOURCES core/tst_strongtamper.cpp core/StrongTestUtil.h
            core/VaultTestUtil.h)
trovix_test(tst_passwordstrength SOURCES core/tst_passwordstrength.cpp)
trovix_test(tst_breachlist SOURCES core/tst_breachlist.cpp core/BreachTestUtil.h)
trovix_test(tst_vaultanalyzer SOURCES core/tst_vaultanalyzer.cpp core/BreachTestUtil.h)
trovix_test(tst_csvreader SOURCES core/tst_csvreader.cpp)
trovix_test(tst_csvimport SOURCES core/tst_csvimport.cpp ENV TZ=Europe/Berlin)
target_compile_definitions(tst_csvimport PRIVATE
                           TROVIX_IMPORT_DATA="${CMAKE_SOURCE_DIR}/tests/data/import")
# The import against trovix-cli's own CSV export, so the two cannot drift apart.
trovix_test(tst_csvroundtrip SOURCES core/tst_csvroundtrip.cpp LIBS trovix_cli_lib
            ENV TZ=Europe/Berlin)
trovix_test(tst_foldersync SOURCES core/tst_foldersync.cpp core/VaultTestUtil.h LIBS ${CMAKE_DL_LIBS})
