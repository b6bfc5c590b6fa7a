/*
 * Tests clip loading, voice playback and the choice of sound back end, using short WAV files
 * written once for the whole suite. The timing tests use the null device: a voice is made by the
 * device, given a clip, and moved on only by calls to Update, so positions can be worked out by
 * hand. Each test swaps in its own log sink, which lets it count the lines a failure leaves. The
 * last two tests open a device through SDL and choose the driver with an environment variable that
 * outlives the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/Audio_Device.h"
#include "engine/audio/Null_Audio_Device.h"
#include "engine/audio/Wav_File.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Writes a few WAV clips into a fresh folder once, and points each device at it.
class Audio_Device_Test : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = std::filesystem::temp_directory_path() / ("buzzoff_audio_device_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Write_Tone("Two_Seconds", 2.0, 1);
    Write_Tone("Long", 14.0, 1);
    Write_Tone("Stereo_Half", 0.5, 2);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

  void SetUp() override {
    previous_sink = Log::Set_Sink([this](Log::Level, std::string_view line) { log_lines.emplace_back(line); });
  }
  // The sink set above captures this fixture, so it has to be replaced before the fixture is
  // destroyed.
  void TearDown() override { Log::Set_Sink(std::move(previous_sink)); }

  static void Write_Tone(const std::string& name, double seconds, int32_t channels) {
    Wav_File wav;
    wav.channels = channels;
    const auto frames = static_cast<size_t>(std::lround(seconds * wav.sample_rate));
    // Samples are interleaved, one per channel for each frame, so half a second of stereo holds as
    // many samples as a full second of mono.
    wav.samples.reserve(frames * channels);
    for (size_t i = 0; i < frames; ++i)
      for (int32_t c = 0; c < channels; ++c) wav.samples.push_back(static_cast<int16_t>(8000 * std::sin(i * 0.06)));
    // A failed ASSERT here leaves only this helper; the suite's set-up carries on.
    ASSERT_TRUE(wav.Write((folder / (name + ".wav")).string()));
  }

  void Use(Audio_Device& device) { device.Set_Clip_Folder(folder.string()); }

  static void Run(Audio_Device& device, float seconds, float dt = FRAME) {
    // Rounding keeps the number of steps whole: 1.5 s at 1/60 s is 90 updates even if the float
    // division comes out slightly below.
    for (int frames = static_cast<int>(std::lround(seconds / dt)); frames > 0; --frames) device.Update(dt);
  }

  static inline std::filesystem::path folder;
  std::vector<std::string> log_lines;
  Log::Sink previous_sink;
};

TEST_F(Audio_Device_Test, Clips_Load_Once_And_A_Missing_One_Is_Logged_Once) {
  Null_Audio_Device device;
  Use(device);
  const Audio_Clip* clip = device.Load_Clip("Two_Seconds");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Two_Seconds");
  EXPECT_DOUBLE_EQ(clip->length(), 2.0);
  // The same pointer shows that the clip came from the cache and was not read again.
  EXPECT_EQ(device.Load_Clip("Two_Seconds"), clip);
  ASSERT_NE(device.Load_Clip("Stereo_Half"), nullptr);
  EXPECT_DOUBLE_EQ(device.Load_Clip("Stereo_Half")->length(), 0.5);

  EXPECT_EQ(device.Load_Clip("Nope"), nullptr);
  EXPECT_EQ(device.Load_Clip("Nope"), nullptr);
  ASSERT_EQ(log_lines.size(), 1u);
  EXPECT_NE(log_lines[0].find("Nope.wav"), std::string::npos);
}

// A game run away from its build tree mounts other data folders; its sound comes from there too,
// from the first of them whose sound folder holds clips (a folder of clip descriptions does not).
TEST_F(Audio_Device_Test, Clips_Are_Found_Under_The_Mounted_Data_Folders) {
  const std::vector<std::string> saved_roots = Resources::Ins().roots();
  const std::filesystem::path first = folder / "first", second = folder / "second";
  std::filesystem::create_directories(first / "audio");
  // The first folder has a sound folder with a description but no WAV, so the device has to pass
  // over it.
  std::ofstream(first / "audio" / "Two_Seconds.json") << "{}";
  std::filesystem::create_directories(second / "audio");
  std::filesystem::copy_file(folder / "Two_Seconds.wav", second / "audio" / "Two_Seconds.wav");
  Resources::Ins().Set_Roots({first.string(), second.string()});

  Null_Audio_Device device;
  // No clip folder was set on this device; it found this one through the resource roots.
  EXPECT_EQ(device.clip_folder(), (second / "audio").string());
  const Audio_Clip* clip = device.Load_Clip("Two_Seconds");
  ASSERT_NE(clip, nullptr);
  EXPECT_DOUBLE_EQ(clip->length(), 2.0);
  EXPECT_TRUE(log_lines.empty());

  // The roots are shared by the process, so they are put back for the tests that follow.
  Resources::Ins().Set_Roots(saved_roots);
}

TEST_F(Audio_Device_Test, A_File_That_Is_Not_A_Wav_Is_Refused_With_Its_Name) {
  {
    std::FILE* f = std::fopen((folder / "Junk.wav").c_str(), "wb");
    std::fputs("RIFF\x04\x00\x00\x00WAVEdata", f);
    std::fclose(f);
  }
  Null_Audio_Device device;
  Use(device);
  EXPECT_EQ(device.Load_Clip("Junk"), nullptr);
  ASSERT_EQ(log_lines.size(), 1u);
  EXPECT_NE(log_lines[0].find("Junk.wav"), std::string::npos);
}

TEST_F(Audio_Device_Test, Once_Voice_Advances_With_Frames_Then_Stops_At_Its_End) {
  Null_Audio_Device device;
  Use(device);
  Audio_Voice* voice = device.Make_Voice();
  voice->Play_Once(device.Load_Clip("Two_Seconds"), 0.7f);
  EXPECT_TRUE(voice->Is_Playing());
  EXPECT_FLOAT_EQ(voice->volume(), 0.7f);
  EXPECT_FLOAT_EQ(voice->length(), 2.0f);

  Run(device, 1.5f);
  EXPECT_NEAR(voice->time(), 1.5f, 1e-4);
  EXPECT_TRUE(voice->Is_Playing());
  // Playing again while it plays carries on from where it is.
  voice->Play();
  EXPECT_NEAR(voice->time(), 1.5f, 1e-4);

  // Runs 29 more frames, 119 of the clip's 120, so the voice is still playing; the next update
  // ends it and sets its time back to 0.
  Run(device, 0.5f - FRAME);
  EXPECT_TRUE(voice->Is_Playing());
  device.Update(FRAME);
  EXPECT_FALSE(voice->Is_Playing());
  EXPECT_EQ(voice->time(), 0.0f);
  // A finished voice plays again from the start.
  voice->Play();
  device.Update(0.25f);
  EXPECT_NEAR(voice->time(), 0.25f, 1e-6);
}

TEST_F(Audio_Device_Test, Delay_Waits_Then_Starts_And_Counts_The_Overshoot) {
  Null_Audio_Device device;
  Use(device);
  Audio_Voice* voice = device.Make_Voice();
  voice->Set_Clip(device.Load_Clip("Two_Seconds"));
  voice->Set_Loop(true);
  voice->Play_Delayed(1.0f);
  // A voice waiting out its delay counts as playing, although its time stays at 0.
  EXPECT_TRUE(voice->Is_Playing());
  EXPECT_TRUE(voice->Is_Waiting());

  Run(device, 1.0f - FRAME);
  EXPECT_TRUE(voice->Is_Waiting());
  EXPECT_EQ(voice->time(), 0.0f);
  EXPECT_NEAR(voice->delay_left(), FRAME, 1e-5);
  device.Update(FRAME);  // sixty frames of 1/60 s end a one-second delay, float sums or not
  EXPECT_FALSE(voice->Is_Waiting());
  EXPECT_TRUE(voice->Is_Playing());
  EXPECT_NEAR(voice->time(), 0.0f, 1e-5);

  voice->Stop();
  voice->Play_Delayed(0.5f);
  // The update is longer than the delay. The 0.25 s left over goes into the clip, so a long frame
  // does not make the sound late.
  device.Update(0.75f);
  EXPECT_NEAR(voice->time(), 0.25f, 1e-6);

  // Stop cancels a delay.
  voice->Play_Delayed(0.5f);
  voice->Stop();
  // Long enough for the cancelled delay to have run out, so a voice that still started would show
  // here.
  device.Update(1.0f);
  EXPECT_FALSE(voice->Is_Playing());
  EXPECT_EQ(voice->time(), 0.0f);
}

TEST_F(Audio_Device_Test, Seek_Moves_A_Playing_Or_Stopped_Voice_And_Clamps) {
  Null_Audio_Device device;
  Use(device);
  Audio_Voice* voice = device.Make_Voice();
  voice->Set_Clip(device.Load_Clip("Long"));

  // The vacuum's way: seek a stopped voice, then play from there.
  voice->Set_Time(3.0f);
  EXPECT_FALSE(voice->Is_Playing());
  voice->Play();
  // From 3 s this gives 5 s. The later seek to 11 s plus 2.5 s gives 13.5 s, and the last half
  // second reaches the end at 14 s.
  Run(device, 2.0f);
  EXPECT_NEAR(voice->time(), 5.0f, 1e-4);
  voice->Set_Time(11.0f);
  EXPECT_TRUE(voice->Is_Playing());
  Run(device, 2.5f);
  EXPECT_NEAR(voice->time(), 13.5f, 1e-4);
  Run(device, 0.5f);
  EXPECT_FALSE(voice->Is_Playing());

  voice->Set_Time(-1.0f);
  EXPECT_EQ(voice->time(), 0.0f);
  voice->Set_Time(99.0f);
  EXPECT_FLOAT_EQ(voice->time(), 14.0f);
  voice->Play();  // a once voice at its end starts over
  EXPECT_TRUE(voice->Is_Playing());
  EXPECT_EQ(voice->time(), 0.0f);
  voice->Set_Time(14.0f);  // seeking a playing once voice to its end ends it
  EXPECT_FALSE(voice->Is_Playing());
}

TEST_F(Audio_Device_Test, Loop_Wraps_And_Can_Be_Switched_Off_While_Playing) {
  Null_Audio_Device device;
  Use(device);
  Audio_Voice* voice = device.Make_Voice();
  voice->Set_Clip(device.Load_Clip("Two_Seconds"));
  voice->Set_Loop(true);
  voice->Set_Time(1.5f);
  voice->Play();
  // 1.5 s plus 1 s is 2.5 s, which wraps to 0.5 s in a two-second clip. The next step makes 4.75 s
  // and wraps twice, to 0.75 s.
  device.Update(1.0f);
  EXPECT_TRUE(voice->Is_Playing());
  EXPECT_NEAR(voice->time(), 0.5f, 1e-6);
  device.Update(4.25f);  // a long frame wraps more than once
  EXPECT_NEAR(voice->time(), 0.75f, 1e-5);

  voice->Set_Loop(false);
  EXPECT_TRUE(voice->Is_Playing());
  // Playback carries on from 0.75 s to 1.75 s after the loop is switched off, and the following
  // half second passes the end and stops it.
  device.Update(1.0f);
  EXPECT_NEAR(voice->time(), 1.75f, 1e-5);
  device.Update(0.5f);
  EXPECT_FALSE(voice->Is_Playing());
}

TEST_F(Audio_Device_Test, Volume_Clamps_And_Changing_The_Clip_Stops) {
  Null_Audio_Device device;
  Use(device);
  Audio_Voice* voice = device.Make_Voice();
  const struct { float given, kept; } cases[] = {{0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    voice->Set_Volume(c.given);
    EXPECT_EQ(voice->volume(), c.kept) << c.given;
  }

  voice->Play();  // without a clip nothing starts
  EXPECT_FALSE(voice->Is_Playing());
  voice->Set_Clip(device.Load_Clip("Long"));
  voice->Play();
  device.Update(1.0f);
  // Replacing the clip of a playing voice stops it and rewinds it, so the old position cannot
  // carry over into the new clip.
  voice->Set_Clip(device.Load_Clip("Two_Seconds"));
  EXPECT_FALSE(voice->Is_Playing());
  EXPECT_EQ(voice->time(), 0.0f);
}

TEST_F(Audio_Device_Test, Voices_Are_Independent_And_Released_Ones_Are_Gone) {
  Null_Audio_Device device;
  Use(device);
  Audio_Voice* a = device.Make_Voice();
  Audio_Voice* b = device.Make_Voice();
  a->Play_Once(device.Load_Clip("Long"), 1.0f);
  device.Update(1.0f);
  b->Play_Once(device.Load_Clip("Long"), 1.0f);
  device.Update(1.0f);
  EXPECT_NEAR(a->time(), 2.0f, 1e-6);
  EXPECT_NEAR(b->time(), 1.0f, 1e-6);
  EXPECT_EQ(device.voice_count(), 2u);
  device.Release_Voice(a);
  // Releasing the same voice twice must do nothing the second time: the count stays at 1 and the
  // other voice plays on.
  device.Release_Voice(a);
  EXPECT_EQ(device.voice_count(), 1u);
  device.Update(1.0f);
  EXPECT_NEAR(b->time(), 2.0f, 1e-6);
}

TEST_F(Audio_Device_Test, Headless_Open_Gives_The_Null_Device) {
  EXPECT_STREQ(Audio_Device::Open(true)->Back_End_Name(), "null");
}

TEST_F(Audio_Device_Test, Mixer_Device_Opens_On_The_Dummy_Driver_And_Plays) {
  // SDL's dummy driver needs no sound hardware, so this test can run on a machine without a sound
  // card. The last argument overwrites any value already set.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = Audio_Device::Open(false);
  ASSERT_STREQ(device->Back_End_Name(), "sdl_mixer");
  Use(*device);
  const Audio_Clip* clip = device->Load_Clip("Two_Seconds");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 2.0, 1e-3);
  ASSERT_NE(device->Load_Clip("Stereo_Half"), nullptr);
  EXPECT_EQ(device->Load_Clip("Nope"), nullptr);

  std::vector<Audio_Voice*> voices;
  // Twelve voices are more than the eight channels SDL_mixer has by default.
  for (int i = 0; i < 12; ++i) voices.push_back(device->Make_Voice());
  voices[0]->Play_Once(clip, 0.5f);
  voices[1]->Set_Clip(clip);
  voices[1]->Set_Loop(true);
  voices[1]->Set_Time(1.25f);  // a loop started mid-clip
  voices[1]->Play();
  voices[2]->Set_Clip(device->Load_Clip("Stereo_Half"));
  voices[2]->Play_Delayed(0.1f);
  // Thirty frames make half a second, with volume, position and looping changed on the way. Voice
  // 0 jumps to 1.9 s after frame 10 and runs out. Voice 1 stops looping at about 1.6 s and is
  // still short of its end. Voice 2 spends 0.1 s on its delay and plays 0.4 s.
  for (int frame = 0; frame < 30; ++frame) {
    device->Update(FRAME);
    voices[0]->Set_Volume(0.5f - frame * 0.01f);
    if (frame == 10) voices[0]->Set_Time(1.9f);
    if (frame == 20) voices[1]->Set_Loop(false);
  }
  EXPECT_FALSE(voices[0]->Is_Playing());
  EXPECT_TRUE(voices[1]->Is_Playing());
  EXPECT_NEAR(voices[2]->time(), 0.4f, 1e-3);
  // Releases a voice that is still playing, then checks that a new one can start straight away.
  device->Release_Voice(voices[1]);
  Audio_Voice* reused = device->Make_Voice();
  reused->Play_Once(clip, 1.0f);
  device->Update(FRAME);
  EXPECT_TRUE(reused->Is_Playing());
}

TEST_F(Audio_Device_Test, No_Sound_Card_Falls_Back_To_The_Null_Device_With_A_Log_Line) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  auto device = Audio_Device::Open(false);
  // Put back before the checks, so that a failed ASSERT cannot leave the unusable driver set for
  // later tests.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_STREQ(device->Back_End_Name(), "null");
  // Calling back() on an empty vector is undefined, so this has to stop the test first.
  ASSERT_FALSE(log_lines.empty());
  EXPECT_NE(log_lines.back().find("without sound"), std::string::npos);
}

}  // namespace
