# Hostile documents, faults in the output folder and the sources, long lists, time bounds.
quillary_add_test(tst_outputfaults SOURCES reliability/tst_outputfaults.cpp reliability/RealJoin.h
    LIBS quillary_join)
quillary_add_test(tst_sourcefaults SOURCES reliability/tst_sourcefaults.cpp reliability/RealJoin.h
    support/ProtectedFiles.h
    LIBS quillary_join)
quillary_add_test(tst_timebounds SOURCES reliability/tst_timebounds.cpp LIBS quillary_engine_wml)
quillary_add_test(tst_longlist SOURCES reliability/tst_longlist.cpp LIBS quillary_doclist quillary_join)
quillary_add_test(tst_resultguard SOURCES reliability/tst_resultguard.cpp reliability/RealJoin.h
    LIBS quillary_join)
quillary_add_test(tst_plantedfiles SOURCES reliability/tst_plantedfiles.cpp reliability/RealJoin.h
    LIBS quillary_join)
