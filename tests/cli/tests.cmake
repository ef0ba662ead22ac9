# quillary-join's command line (options, --list, --sort, --reverse) and the command run whole.
foreach(name tst_commandline tst_batchjoin)
    quillary_add_test(${name} SOURCES cli/${name}.cpp LIBS quillary_cli)
    target_compile_definitions(${name} PRIVATE
        QUILLARY_JOIN_EXECUTABLE="$<TARGET_FILE:quillary-join>"
        QUILLARY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_dependencies(${name} quillary-join)
endforeach()
