# Checks that the English translation covers every text of the windows: the
# sources are read again by lupdate into a copy of the translation, and no
# message of the copy may be unfinished, empty or new.
#   cmake -DLUPDATE=... -DSOURCE_DIR=... -DTS=... -DWORK=... -P CheckTranslation.cmake
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/tavro_en.ts)
configure_file(${TS} ${copy} COPYONLY)
execute_process(
  COMMAND ${LUPDATE} -silent -no-obsolete -locations none -I ${SOURCE_DIR} ${SOURCE_DIR}/ui -ts ${copy}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${output}")
endif()
file(READ ${copy} text)
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation type=\"unfinished\"[^>]*>" unfinished "${text}")
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation>[ \t]*</translation>" empty "${text}")
list(LENGTH unfinished n_unfinished)
list(LENGTH empty n_empty)
if(n_unfinished GREATER 0 OR n_empty GREATER 0)
  string(REGEX REPLACE "[ \t\r\n]*<translation[^>]*>" "" unfinished "${unfinished};${empty}")
  message(FATAL_ERROR "texts of the windows without an English translation "
                      "(run lupdate on ui/ into ${TS} and translate them): ${unfinished}")
endif()
message(STATUS "every text of the windows has its English translation")
