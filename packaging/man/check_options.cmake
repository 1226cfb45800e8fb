# Fails unless the options that PROGRAM's --help lists and the entries of
# the OPTIONS section of each manual page in PAGES ("|"-separated) are the
# same options, short and long.
#
#   cmake -DPROGRAM=... -DPAGES=a.1|b.1 -P check_options.cmake

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${PROGRAM} --help failed")
endif()
# "  -h, --help      Show ..." and "  --trace <FILE>  Run ...": the option
# lines, not their wrapped descriptions.
string(REGEX MATCHALL "\n  -[^\n]*" option_lines "${help}")
set(listed)
foreach(line IN LISTS option_lines)
    string(REGEX MATCH "^\n  ([^ ,]+(, [^ ]+)?)" spelled "${line}")
    string(REGEX MATCHALL "--?[a-z][a-z-]*" names "${CMAKE_MATCH_1}")
    list(APPEND listed ${names})
endforeach()
list(SORT listed)
if(NOT listed)
    message(FATAL_ERROR "${PROGRAM} --help lists no option:\n${help}")
endif()

string(REPLACE "|" ";" PAGES "${PAGES}")
foreach(page IN LISTS PAGES)
    file(READ ${page} text)
    # The OPTIONS section: from its heading to the next one.
    string(REGEX MATCH "\n\\.SH [^\n]*(OPTIONS|オプション)[^\n]*\n(.*)" section "${text}")
    string(REGEX REPLACE "\n\\.SH .*" "" section "${CMAKE_MATCH_2}")
    # Each entry's tag is the line after .TP: ".BR \-h \", \" \-\-help".
    string(REGEX MATCHALL "\\.TP\n[^\n]*" tags "${section}")
    set(entries)
    foreach(tag IN LISTS tags)
        string(REPLACE "\\-" "-" tag "${tag}")
        string(REGEX MATCHALL "--?[a-z][a-z-]*" names "${tag}")
        list(APPEND entries ${names})
    endforeach()
    list(SORT entries)
    if(NOT entries STREQUAL listed)
        message(FATAL_ERROR
                "${page} describes the options ${entries}; ${PROGRAM} --help lists ${listed}")
    endif()
endforeach()
