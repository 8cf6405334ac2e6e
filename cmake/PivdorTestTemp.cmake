# The tests' temporary folders lie in a folder of the build tree, not in
# /tmp: control libraries are loaded, and root's files written, only below
# folders no other user can write, and /tmp is one everyone can. Others may
# pass through it (the tests that play another user need that), not list it.
# ctest reads the generated file before it runs any test; the environment it
# sets there is every test's.
set(PIVDOR_TEST_TMPDIR ${PROJECT_BINARY_DIR}/t)
file(WRITE ${PROJECT_BINARY_DIR}/pivdor_test_tmpdir.cmake
     "file(MAKE_DIRECTORY \"${PIVDOR_TEST_TMPDIR}\")\n"
     "file(CHMOD \"${PIVDOR_TEST_TMPDIR}\" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)\n"
     "set(ENV{TMPDIR} \"${PIVDOR_TEST_TMPDIR}\")\n")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${PROJECT_BINARY_DIR}/pivdor_test_tmpdir.cmake)
