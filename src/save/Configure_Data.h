#pragma once
// The player's settings: music and sound volumes and the stored language name.

#include <memory>
#include <string>

class Configure_Data {
 public:
  // The settings in use; made with the values of a new object when there are none.
  static Configure_Data& Ins();
  // Makes `new_data` the settings in use.
  static void override_data(Configure_Data new_data);
  // The first-run volumes.
  void new_data();

  float Bgm_Volume = 0.0f;
  float Se_Volume = 0.0f;
  std::string Language = "Simple Chinese";

  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    v("Bgm_Volume", self.Bgm_Volume);
    v("Se_Volume", self.Se_Volume);
    v("Language", self.Language);
  }

 private:
  friend void Reset_For_Tests();
  static inline std::unique_ptr<Configure_Data> instance;
};
