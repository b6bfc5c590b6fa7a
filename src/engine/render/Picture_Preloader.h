#pragma once
// Decodes every picture under the data folders' art on a worker thread from the moment a back end that
// draws pixels starts, so that a picture's first draw (an item's blast, a kind's first appearance)
// finds its pixels ready instead of decoding them inside a frame. Only decoding runs on the worker;
// textures, sprites and uploads stay on the main thread.

#include <SDL_surface.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class Picture_Preloader {
 public:
  static Picture_Preloader& Ins();
  ~Picture_Preloader();

  // Starts decoding every art picture of the mounted data roots (a running worker is stopped first).
  void Start();
  // Returns once every queued picture is decoded (or taken out by Take).
  void Wait();
  // Stops the worker after the picture it is on and frees what nobody took.
  void Stop();
  // The decoded pixels of `file_path`, which the caller then owns. Waits while the worker is on that
  // file; a file still waiting its turn leaves the queue, and nullptr tells the caller to decode it
  // itself, as for a file that was never queued or failed to decode.
  SDL_Surface* Take(const std::string& file_path);

 private:
  Picture_Preloader() = default;
  void Run();

  std::mutex mutex_;
  std::condition_variable finished_one_;
  std::deque<std::string> queue_;
  std::string working_on_;
  std::map<std::string, SDL_Surface*> decoded_;
  bool stop_ = false;
  std::thread worker_;
};
