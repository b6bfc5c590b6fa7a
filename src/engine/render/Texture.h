#pragma once
// Pixels that can be drawn: an image kept as a surface until a back end first draws it (so headless
// runs never upload anything), or a render target made by a back end. Sizes are in pixels. An image
// read from a file is decoded only when a back end first wants its pixels, so headless runs, which
// only need sizes, never decode one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

class Texture {
 public:
  // Takes ownership of the surface; nullptr for an invalid one.
  static std::shared_ptr<Texture> From_Surface(SDL_Surface* surface, std::string name);
  // Straight (not premultiplied) RGBA bytes, row by row from the top; tests make their art this way.
  static std::shared_ptr<Texture> From_Rgba(int32_t width, int32_t height, const std::vector<uint32_t>& rgba,
                                            std::string name);
  // A render target of a back end; `handle` may be nullptr (the null back end draws nothing).
  static std::shared_ptr<Texture> From_Target(SDL_Texture* handle, int32_t width, int32_t height, std::string name);
  // A PNG's size from its header, its pixels decoded on first use; nullptr (and `error`) when the file
  // is no readable PNG.
  static std::shared_ptr<Texture> Load_Png(const std::string& file_path, std::string& error);

  // Only the factories above make textures; the tag keeps the constructor theirs.
  struct Private_Tag {
    explicit Private_Tag() = default;
  };
  explicit Texture(Private_Tag) {}
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  const std::string& name() const { return name_; }
  bool is_target() const { return is_target_; }

  // Decodes now a file read by Load_Png, if that is still to do; false when there are no pixels (a
  // file that cannot be decoded is logged once).
  bool Decode();
  // The back end's copy, uploaded on first use. The pixels stay, so a new renderer can upload again.
  SDL_Texture* Handle(SDL_Renderer* renderer);
  // The pixels as ARGB8888 (converted once), for drawing without a graphics back end; nullptr for
  // a back end's own target.
  SDL_Surface* Pixels();
  // Drops every uploaded copy (the renderer is going away); images upload again on the next draw.
  static void Release_All_Handles();

 private:
  void Link();
  void Unlink();

  std::string name_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool is_target_ = false;
  SDL_Surface* surface_ = nullptr;
  std::string file_to_decode_;  // set by Load_Png until the pixels are decoded
  SDL_Texture* handle_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  // Every live texture is on one intrusive list, so a renderer shut-down can reach them all without a
  // container whose destruction order at exit would matter.
  Texture* prev_ = nullptr;
  Texture* next_ = nullptr;
  static inline Texture* first_ = nullptr;
};
