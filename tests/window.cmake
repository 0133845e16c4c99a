# The real-window test: runs the built `quelmo` under a virtual X server and
# checks the window, its font, a key reaching the game, closing the window
# (also while a recording or the autopilot plays) and the CPU time spent idle.
# quelmo-batch records the game to watch and checks the closed game's recording.
if(TARGET quelmo AND TARGET quelmo-batch)
  find_package(X11)
  if(X11_FOUND)
    add_executable(quelmo-window-close ${CMAKE_CURRENT_SOURCE_DIR}/window_close.c)
    target_link_libraries(quelmo-window-close PRIVATE X11::X11)
    add_test(NAME PlatformWindow
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window_test.sh
              $<TARGET_FILE:quelmo> $<TARGET_FILE:quelmo-window-close> $<TARGET_FILE:quelmo-batch>)
    set_tests_properties(PlatformWindow PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
  endif()
endif()
