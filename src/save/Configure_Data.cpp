/*
 * Keeps one settings object, made on first use.
 */
#include "save/Configure_Data.h"

Configure_Data& Configure_Data::Ins() {
  if (!instance) instance = std::make_unique<Configure_Data>();
  return *instance;
}

// Assigns into the existing object, so references from Ins() stay valid.
void Configure_Data::override_data(Configure_Data new_data) { Ins() = std::move(new_data); }

// Leaves Language as it is.
void Configure_Data::new_data() {
  Bgm_Volume = 0.35f;
  Se_Volume = 0.5f;
}
