# docs/gifts.png is what the art draws now, and the check that says so sees a
# change to the art. Skipped where python3 or the console font is missing.
find_program(PYTHON python3)
set(font /usr/share/consolefonts/Uni2-Terminus16.psf.gz)
if(NOT PYTHON OR NOT EXISTS ${font})
  message("SKIPPED: no python3 or no ${font} (Debian's console-setup-linux)")
  return()
endif()
set(tool ${SOURCE_DIR}/tools/art/render_gifts.py)

execute_process(COMMAND ${PYTHON} ${tool} --check RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "docs/gifts.png is not what the art draws: ${err}")
endif()

# One letter of one gift's text changed must be seen.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE_DIR}/art/ DESTINATION ${WORK}/art)
execute_process(
  COMMAND ${PYTHON} -c [[
import sys
path = sys.argv[1]
art = open(path, 'rb').read()
if b'bouquet' not in art:
    sys.exit('WLFLOWER.WLX no longer says bouquet: change another letter')
open(path, 'wb').write(art.replace(b'bouquet', b'bOuquet', 1))
]] ${WORK}/art/WLFLOWER.WLX
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not change the copy of WLFLOWER.WLX")
endif()
execute_process(COMMAND ${PYTHON} ${tool} --check --art ${WORK}/art RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "is not what the art draws")
  message(FATAL_ERROR "changed art passed the check (status ${status}): ${err}")
endif()
