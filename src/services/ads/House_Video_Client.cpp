/*
 * Answers load requests from a timer and builds the videos it hands out. A loader forwards to
 * Load, which rejects a malformed placement straight away or schedules Answer; Answer reports no
 * fill or passes a new House_Video to the listener. The client keeps only weak references to its
 * videos, enough to detach their listeners when it is destroyed.
 */
#include "services/ads/House_Video_Client.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Timer_Service.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "services/ads/House_Video.h"

namespace {
class House_Loader final : public Ad_Client::Loader {
 public:
  // Holds a plain reference, so it must not be used after its client is gone.
  explicit House_Loader(House_Video_Client& client) : client_(client) {}
  void Load_Full_Screen_Video(const Ad_Client::Slot_Request& slot,
                              std::shared_ptr<Ad_Client::Load_Listener> listener) override {
    client_.Load(slot, std::move(listener));
  }

 private:
  House_Video_Client& client_;
};

bool Is_Placement_Code(const std::string& code) {
  // The unsigned char parameter matters: std::isdigit is undefined for most negative values.
  return code.size() == 9 && std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c); });
}
}  // namespace

Game_Settings::Ad_Fill House_Video_Client::Fill() {
  return fill_override ? *fill_override : Game_Settings::Ins().ad_fill();
}

House_Video_Client::House_Video_Client(Node* host) : host_(host) {}

House_Video_Client::~House_Video_Client() {
  for (const auto& weak : videos_)
    if (auto video = weak.lock()) video->Detach();
}

void House_Video_Client::Init(Init_Callback done) {
  if (done) done(true, "house videos ready");
}

std::unique_ptr<Ad_Client::Loader> House_Video_Client::Create_Loader() { return std::make_unique<House_Loader>(*this); }

void House_Video_Client::Load(const Slot_Request& slot, std::shared_ptr<Load_Listener> listener) {
  if (!listener) return;
  if (!Is_Placement_Code(slot.placement)) {
    listener->On_Error(ERROR_BAD_PLACEMENT, "placement code \"" + slot.placement + "\" is not nine digits");
    return;
  }
  ++pending_loads_;
  std::weak_ptr<bool> alive = alive_;
  Timer_Service::Ins().Call_After(
      LOAD_SECONDS,
      [this, alive, listener] {
        if (alive.expired()) return;
        --pending_loads_;
        Answer(listener);
      },
      host_);
}

void House_Video_Client::Answer(const std::shared_ptr<Load_Listener>& listener) {
  // Read when the answer is due, so an override set during the wait still counts.
  const Game_Settings::Ad_Fill fill = Fill();
  // In the flaky case a probability of 0.25 fills on a draw of 0.2 but not on 0.25.
  const bool filled =
      fill == Game_Settings::Ad_Fill::Always ||
      (fill == Game_Settings::Ad_Fill::Flaky && Random::Ins().Value() < Game_Settings::Ins().ad_fill_probability());
  if (!filled) {
    listener->On_Error(ERROR_NO_FILL, "no house video to fill the slot this time");
    return;
  }
  std::erase_if(videos_, [](const std::weak_ptr<House_Video>& weak) { return weak.expired(); });
  auto video = std::make_shared<House_Video>(host_);
  videos_.push_back(video);
  listener->On_Video_Loaded(video);
  listener->On_Video_Cached();
}
