# Where the installed extras go, beside GNUInstallDirs' folders.

# bash-completion loads completions/<command> the first time the command is completed.
set(TROVIX_BASH_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
    CACHE PATH "Folder of the bash completion, below the prefix")
# zsh looks in vendor-completions for the system's packages and in site-functions for the rest.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(trovix_zsh_dir ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
else()
    set(trovix_zsh_dir ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
endif()
set(TROVIX_ZSH_COMPLETION_DIR ${trovix_zsh_dir}
    CACHE PATH "Folder of the zsh completion, below the prefix")

# Installs a manual page (docs/man/NAME.SECTION) gzipped, as the system's own are.
find_program(TROVIX_GZIP gzip)
function(trovix_install_man page)
    get_filename_component(name ${page} NAME)
    string(REGEX REPLACE "^.*\\.([1-9])$" "\\1" section ${name})
    if(NOT TROVIX_GZIP)
        install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
        return()
    endif()
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/man/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${page} ${copy}
        COMMAND ${TROVIX_GZIP} -9nf ${copy}
        DEPENDS ${page}
        COMMENT "Compressing the manual page ${name}"
        VERBATIM)
    add_custom_target(man_${name} ALL DEPENDS ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
