# The terminal test: runs the built `quelmo --terminal` in tmux panes, sends
# keys and reads the panes back (tests/terminal_test.sh says what it checks).
if(TARGET quelmo AND TARGET quelmo-batch)
  add_test(NAME PlatformTerminal
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/terminal_test.sh
            $<TARGET_FILE:quelmo> $<TARGET_FILE:quelmo-batch>)
  set_tests_properties(PlatformTerminal PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
