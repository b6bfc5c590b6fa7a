#pragma once
// The silent back end: clips are read for their length only, and voices keep exact positions
// and times, so headless runs and tests can check what would be heard.

#include "engine/audio/Audio_Device.h"

class Null_Audio_Device : public Audio_Device {
 public:
  const char* Back_End_Name() const override { return "null"; }

 protected:
  std::unique_ptr<Audio_Clip> Read_Clip(const std::string& name, const std::string& path) override;
  std::unique_ptr<Audio_Voice> New_Voice() override;
};
