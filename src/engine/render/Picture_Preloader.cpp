#include "engine/render/Picture_Preloader.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/platform/Resources.h"

Picture_Preloader& Picture_Preloader::Ins() {
  static Picture_Preloader preloader;
  return preloader;
}

Picture_Preloader::~Picture_Preloader() { Stop(); }

void Picture_Preloader::Start() {
  Stop();
  // Picture names as the sprite registry asks for them, each resolved to the file that wins for it.
  namespace fs = std::filesystem;
  std::set<std::string> names;
  for (const std::string& root : Resources::Ins().roots()) {
    const fs::path art = fs::path(root) / "art";
    std::error_code ec;
    for (fs::recursive_directory_iterator it(art, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() != ".png") continue;
      names.insert(fs::relative(it->path(), art, ec).replace_extension().generic_string());
    }
  }
  std::deque<std::string> files;
  for (const std::string& name : names)
    if (const auto path = Resources::Ins().Find("art/" + name, {".png"})) files.push_back(*path);
  // The decoder's own set-up is not safe to race; done here once, the decoding itself is.
  IMG_Init(IMG_INIT_PNG);
  std::lock_guard lock(mutex_);
  queue_ = std::move(files);
  stop_ = false;
  try {
    worker_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread to spare (a browser page): each picture is decoded when it is first drawn.
    queue_.clear();
  }
}

void Picture_Preloader::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  for (auto& [file, surface] : decoded_)
    if (surface) SDL_FreeSurface(surface);
  decoded_.clear();
}

void Picture_Preloader::Wait() {
  std::unique_lock lock(mutex_);
  finished_one_.wait(lock, [this] { return queue_.empty() && working_on_.empty(); });
}

SDL_Surface* Picture_Preloader::Take(const std::string& file_path) {
  if (file_path.empty()) return nullptr;
  std::unique_lock lock(mutex_);
  finished_one_.wait(lock, [&] { return working_on_ != file_path; });
  if (const auto it = decoded_.find(file_path); it != decoded_.end()) {
    SDL_Surface* surface = it->second;
    decoded_.erase(it);
    return surface;
  }
  if (const auto it = std::find(queue_.begin(), queue_.end(), file_path); it != queue_.end()) queue_.erase(it);
  return nullptr;
}

void Picture_Preloader::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_ && !queue_.empty()) {
    const std::string file = queue_.front();
    queue_.pop_front();
    working_on_ = file;
    lock.unlock();
    SDL_Surface* surface = IMG_Load(file.c_str());
    // Into the format every back end draws from, which would otherwise be converted in the first frame.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
      surface = converted;
    }
    lock.lock();
    decoded_[file] = surface;
    working_on_.clear();
    finished_one_.notify_all();
  }
}
