# Run by CPack on the staged files of the Debian package, before it packs
# them, so that two builds of one commit give the same package:
# - every file and folder newer than SOURCE_DATE_EPOCH gets that time; the
#   epoch is the environment's, else the commit's time, else the release
#   day's; CPack then also dates the package's own members by it;
# - the programs are stripped as Debian strips them, without the compiler's
#   .comment and .note sections.

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(
        COMMAND git -C "${CPACK_TRAINER_SOURCE_DIR}" log -1 --format=%ct
        OUTPUT_VARIABLE epoch
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE git_failed
        ERROR_QUIET)
    if(git_failed OR NOT epoch MATCHES "^[0-9]+$")
        execute_process(
            COMMAND date -u -d "${CPACK_TRAINER_RELEASE_DATE}" +%s
            OUTPUT_VARIABLE epoch
            OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
set(epoch $ENV{SOURCE_DATE_EPOCH})

foreach(program IN LISTS CPACK_TRAINER_PROGRAMS)
    set(file "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/${program}")
    execute_process(COMMAND "${CPACK_TRAINER_STRIP}" --remove-section=.comment
                            --remove-section=.note "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

execute_process(
    COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -newermt "@${epoch}"
            -exec touch --no-dereference --date=@${epoch} {} +
    COMMAND_ERROR_IS_FATAL ANY)
