quillary_add_test(tst_engine SOURCES engine/tst_engine.cpp engine/EngineTestSupport.h LIBS quillary_engine)
quillary_add_test(tst_engineautomation SOURCES engine/tst_engineautomation.cpp engine/EngineTestSupport.h
    LIBS quillary_join)
