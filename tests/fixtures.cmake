# The movie control tests play movies they make with the SWF writer, on the real engine.
target_link_libraries(tst_moviecontrol PRIVATE lexivo_swfwriter)
target_link_libraries(tst_swfwriter PRIVATE lexivo_swfwriter)
target_link_libraries(tst_swfplayback PRIVATE lexivo_swfwriter)
