trovix_test(tst_vaultcipher SOURCES core/tst_vaultcipher.cpp)
