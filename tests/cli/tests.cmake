# quillary-join's list: --list, --sort and --reverse, and the command run on a list.
quillary_add_test(tst_listarguments SOURCES cli/tst_listarguments.cpp LIBS quillary_cli)
target_compile_definitions(tst_listarguments PRIVATE
    QUILLARY_JOIN_EXECUTABLE="$<TARGET_FILE:quillary-join>")
add_dependencies(tst_listarguments quillary-join)
