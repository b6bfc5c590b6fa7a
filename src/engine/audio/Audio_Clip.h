#pragma once
// A loaded sound, known to the game by its name. Back ends derive from it to keep their own
// sample data; the clip lives as long as the device that loaded it.

#include <string>

class Audio_Clip {
 public:
  Audio_Clip(std::string name, double length) : name_(std::move(name)), length_(length) {}
  virtual ~Audio_Clip() = default;
  Audio_Clip(const Audio_Clip&) = delete;
  Audio_Clip& operator=(const Audio_Clip&) = delete;

  const std::string& name() const { return name_; }
  // Seconds.
  double length() const { return length_; }

 private:
  std::string name_;
  double length_ = 0.0;
};
