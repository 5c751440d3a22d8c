# Writes OUT (a header defining NAVAL_BUILD_ID) from the source tree's commit and, when the tree
# has changes not committed, a digest of them; rewritten only when the text changes, so an
# unchanged tree rebuilds nothing. Run at every build (recorded plays name the build that made them).
#   cmake -DSOURCE_DIR=... -DOUT=... -DSUFFIX="RelWithDebInfo GNU 12.2.0" -P BuildId.cmake
execute_process(COMMAND git rev-parse --short=12 HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR NOT commit)
  set(id "unknown")
else()
  set(id "${commit}")
  execute_process(COMMAND git diff HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE changes ERROR_QUIET)
  if(changes)
    string(SHA1 digest "${changes}")
    string(SUBSTRING "${digest}" 0 8 digest)
    set(id "${id}+changes.${digest}")
  endif()
endif()
set(text "#pragma once\n#define NAVAL_BUILD_ID \"naval ${id} ${SUFFIX}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUT} "${text}")
endif()
