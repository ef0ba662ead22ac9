quillary_add_test(tst_engine SOURCES engine/tst_engine.cpp engine/EngineTestSupport.h LIBS quillary_engine_wml)
quillary_add_test(tst_engineautomation SOURCES engine/tst_engineautomation.cpp engine/EngineTestSupport.h
    LIBS quillary_join)
quillary_add_test(tst_save SOURCES engine/tst_save.cpp engine/EngineTestSupport.h LIBS quillary_engine_wml)
quillary_add_test(tst_package SOURCES engine/tst_package.cpp LIBS quillary_engine_wml)
quillary_add_test(tst_conversion SOURCES engine/tst_conversion.cpp LIBS quillary_engine_wml)
quillary_add_test(tst_crashsave SOURCES engine/tst_crashsave.cpp LIBS quillary_engine_wml)
quillary_add_test(tst_sparecopy SOURCES engine/tst_sparecopy.cpp LIBS quillary_engine_wml)
quillary_add_test(tst_namespaces SOURCES engine/tst_namespaces.cpp engine/EngineTestSupport.h LIBS quillary_engine_wml)
quillary_add_test(tst_resultoptions SOURCES engine/tst_resultoptions.cpp engine/EngineTestSupport.h
    LIBS quillary_cli)
