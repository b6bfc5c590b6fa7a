#pragma once
// The rewarded-video client the game ships: its videos are our own animated commercials, drawn over
// the current screen. A load is answered after a short stretch of game time, filled always, never or
// by chance as the settings (or the command line) say.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "services/ads/Ad_Client.h"
#include "services/config/Game_Settings.h"

class House_Video;
class Node;

class House_Video_Client : public Ad_Client {
 public:
  static constexpr float LOAD_SECONDS = 1.5f;
  static constexpr int32_t ERROR_NO_FILL = 20001;
  static constexpr int32_t ERROR_BAD_PLACEMENT = 40006;

  // The fill in force: this one when set (the command line, tests), else the setting.
  static void Override_Fill(std::optional<Game_Settings::Ad_Fill> fill) { fill_override = fill; }
  static Game_Settings::Ad_Fill Fill();

  // Load answers wait on timers owned by `host`, and videos are shown under it.
  explicit House_Video_Client(Node* host);
  ~House_Video_Client() override;

  void Init(Init_Callback done) override;
  std::unique_ptr<Loader> Create_Loader() override;
  // The house videos need no device permission.
  void Request_Permission_If_Necessary() override {}

  // One load: a placement that is not nine digits fails at once; anything else is answered after
  // LOAD_SECONDS with a video or a no-fill error.
  void Load(const Slot_Request& slot, std::shared_ptr<Load_Listener> listener);
  // Loads asked for and not yet answered.
  int32_t pending_loads() const { return pending_loads_; }

 private:
  void Answer(const std::shared_ptr<Load_Listener>& listener);

  static inline std::optional<Game_Settings::Ad_Fill> fill_override;
  Node* host_;
  // Timers can outlive the client; they find this expired and do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::weak_ptr<House_Video>> videos_;
  int32_t pending_loads_ = 0;
};
