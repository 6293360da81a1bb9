# trovix-cli: the verbs run in-process with captured streams and scripted passwords; one
# program also runs the real binary to prove the wiring to the terminal and the exit status.
trovix_test(tst_itempath SOURCES cli/tst_itempath.cpp cli/CliTestSupport.h LIBS trovix_cli_lib)
trovix_test(tst_clicommands SOURCES cli/tst_clicommands.cpp cli/CliTestSupport.h
            LIBS trovix_cli_lib)
trovix_test(tst_cliprocess SOURCES cli/tst_cliprocess.cpp cli/CliTestSupport.h HugeFieldVault.h
            cli/FakeClipboardTool.h LIBS trovix_cli_lib)
target_compile_definitions(tst_cliprocess PRIVATE TROVIX_CLI="$<TARGET_FILE:trovix-cli>")
add_dependencies(tst_cliprocess trovix-cli)
trovix_test(tst_clisearch SOURCES cli/tst_clisearch.cpp cli/CliTestSupport.h LIBS trovix_cli_lib)
trovix_test(tst_cliconvert SOURCES cli/tst_cliconvert.cpp cli/CliTestSupport.h
            LIBS trovix_cli_lib)
# The verbs that change a vault, generate and clip, import and analyze.
trovix_test(tst_cliedit SOURCES cli/tst_cliedit.cpp cli/CliTestSupport.h FileSizeLimit.h
            LIBS trovix_cli_lib)
trovix_test(tst_clitools SOURCES cli/tst_clitools.cpp cli/CliTestSupport.h cli/FakeClipboardTool.h
            LIBS trovix_cli_lib)
trovix_test(tst_cliimport SOURCES cli/tst_cliimport.cpp cli/CliTestSupport.h LIBS trovix_cli_lib)
trovix_test(tst_climerge SOURCES cli/tst_climerge.cpp cli/CliTestSupport.h core/MergeTestUtil.h
            LIBS trovix_cli_lib)
