# The world effects' textures, made by our generator from fixed seeds: the
# volume assets "NoiseVolume" and "Random3D" of "fx.shaders" (the two hashed
# files) and the rewind's noise and the sewer's mask around the hero.
# COMMAND comes first: the macro reads OUTPUT up to the next keyword.
pollimo_data_output(
  COMMAND $<TARGET_FILE:fxgen> ${POLLIMO_DATA_DIR}
  OUTPUT fx/shaders/839C4D2D1D2B1F39.etx fx/shaders/94DA63801D2B1F39.etx
         fx/shaders/noise_rgb.png fx/shaders/pemo_mask.png
  DEPENDS fxgen
  COMMENT "world effect textures ")
