#pragma once
// A calendar date and time: 100-ns ticks since 0001-01-01 00:00:00 with a kind (local, UTC, unspecified).
// Reads and writes ISO 8601 with up to seven fraction digits, "Z" and "+hh:mm" offsets.
// A value never leaves the calendar (years 1 to 9999): construction and arithmetic saturate at its
// ends, so every value can be written and read back, and a save can never hold a date it refuses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Date_Time {
 public:
  enum class Kind { Unspecified, Utc, Local };

  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
  static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999

  constexpr Date_Time() = default;
  // Ticks outside the calendar stand at its nearer end.
  constexpr explicit Date_Time(int64_t ticks, Kind kind = Kind::Unspecified)
      : ticks_(ticks < 0           ? 0
               : ticks > MAX_TICKS ? MAX_TICKS
                                   : ticks),
        kind_(kind) {}
  // Out-of-range components are an error: the result is nullopt.
  static std::optional<Date_Time> From_Parts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int64_t fraction_ticks = 0, Kind kind = Kind::Unspecified);

  static constexpr Date_Time Min_Value() { return Date_Time(0); }
  static constexpr Date_Time Max_Value() { return Date_Time(MAX_TICKS); }
  // The device clock, in UTC and in the device's local time.
  static Date_Time Utc_Now();
  static Date_Time Now();
  // The device time zone's offset from UTC at the given UTC instant, in ticks.
  static int64_t Local_Offset_Ticks(const Date_Time& utc);
  // Tests and play-testing replace the device clock and zone; nullopt restores the real ones.
  static void Set_Utc_Now_Override(std::optional<Date_Time> fixed_utc_now);
  static void Set_Local_Offset_Override(std::optional<int64_t> offset_ticks);
  // Unix epoch 1970-01-01 in ticks.
  static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

  constexpr int64_t ticks() const { return ticks_; }
  constexpr Kind kind() const { return kind_; }
  Date_Time To_Local() const;  // from UTC (unspecified counts as UTC)
  Date_Time To_Utc() const;    // from local (unspecified counts as local)
  Date_Time With_Kind(Kind kind) const { return Date_Time(ticks_, kind); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int Day_Of_Year() const;
  int Day_Of_Week() const;  // 0 = Sunday
  Date_Time Date() const;   // midnight of the same day, same kind

  // Arithmetic saturates at Min_Value and Max_Value (a NaN span moves nothing); the checked form
  // reports leaving the calendar as nullopt instead.
  Date_Time Add_Ticks(int64_t ticks) const;
  Date_Time Add_Seconds(double seconds) const;
  Date_Time Add_Days(double days) const;
  std::optional<Date_Time> Checked_Add_Ticks(int64_t ticks) const;
  double Seconds_Since(const Date_Time& earlier) const {
    return static_cast<double>(ticks_ - earlier.ticks_) / TICKS_PER_SECOND;
  }

  // "2026-12-24T18:30:00.1234567+01:00". Utc writes "Z", Local writes the device offset,
  // Unspecified writes no zone. Trailing zero fraction digits are dropped (none when whole seconds).
  std::string To_Iso8601() const;
  // Accepts date only, "T" or " " between date and time, 0..7 fraction digits, "Z" or ±hh:mm / ±hhmm.
  // With "Z" the result is UTC; with an offset it is converted to local; with neither it is unspecified.
  static std::optional<Date_Time> Parse_Iso8601(std::string_view text);

  constexpr bool operator==(const Date_Time& o) const { return ticks_ == o.ticks_; }
  constexpr bool operator!=(const Date_Time& o) const { return ticks_ != o.ticks_; }
  constexpr bool operator<(const Date_Time& o) const { return ticks_ < o.ticks_; }
  constexpr bool operator<=(const Date_Time& o) const { return ticks_ <= o.ticks_; }
  constexpr bool operator>(const Date_Time& o) const { return ticks_ > o.ticks_; }
  constexpr bool operator>=(const Date_Time& o) const { return ticks_ >= o.ticks_; }

 private:
  int64_t ticks_ = 0;
  Kind kind_ = Kind::Unspecified;
};
