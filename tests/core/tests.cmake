trovix_test(tst_vaultcipher SOURCES core/tst_vaultcipher.cpp)
trovix_test(tst_treectrl SOURCES core/tst_treectrl.cpp)
trovix_test(tst_vaultformat SOURCES core/tst_vaultformat.cpp core/VaultTestUtil.h)
