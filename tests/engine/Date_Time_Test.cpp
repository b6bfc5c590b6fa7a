/*
 * Checks a calendar value counted in ticks: its ISO 8601 text, its date parts, its arithmetic and
 * its conversions between UTC and device time. Most tests build values through Make, run them
 * through a table or a sweep, and compare the result by ticks and, where it matters, by kind. The
 * clock and offset overrides are static state behind Date_Time, so a test sets them before the
 * call that depends on them and the fixture clears them afterwards. Tests of daylight saving set
 * no offset override and change the process time zone through Zone_Scope instead.
 */
#include "engine/core/Date_Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {
using Kind = Date_Time::Kind;
// Both spans are in ticks, ready to be passed as offsets. A second holds 10,000,000 ticks, so an
// hour is 36,000,000,000 and needs 64 bits.
constexpr int64_t MINUTE = 60 * Date_Time::TICKS_PER_SECOND;
constexpr int64_t HOUR = 60 * MINUTE;

// The fraction is a tick count within the second, so 5'000'000 means half a second. The default
// kind is Unspecified, which lets plain calls serve as expected values wherever only the ticks are
// compared.
Date_Time Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t fraction = 0,
               Kind kind = Kind::Unspecified) {
  // A refused date is reported with EXPECT because the ASSERT macros need a void function. The
  // caller then goes on with a default value, and the test still counts as failed.
  const auto value = Date_Time::From_Parts(y, mo, d, h, mi, s, fraction, kind);
  EXPECT_TRUE(value.has_value()) << y << "-" << mo << "-" << d;
  return value.value_or(Date_Time());
}

}  // namespace

// Failures show the value as text rather than as raw bytes.
static void PrintTo(const Date_Time& value, std::ostream* out) { *out << value.To_Iso8601(); }

namespace {
const char* Kind_Name(Kind kind) { return kind == Kind::Utc ? "Utc" : kind == Kind::Local ? "Local" : "Unspecified"; }

// Every test gets the device clock and zone back, whatever it overrode.
class Date_Time_Test : public testing::Test {
 protected:
  // Runs even when an ASSERT has left the test body early, so a fixed offset cannot leak into a
  // later test that relies on the process time zone.
  void TearDown() override {
    Date_Time::Set_Utc_Now_Override(std::nullopt);
    Date_Time::Set_Local_Offset_Override(std::nullopt);
  }
};

// Swaps the process time zone for a POSIX rule (no zone database needed) and puts it back.
class Zone_Scope {
 public:
  explicit Zone_Scope(const char* rule) {
    // The text is copied at once because the pointer from getenv may stop being valid when setenv
    // changes the same variable.
    if (const char* tz = std::getenv("TZ")) old_ = tz;
    setenv("TZ", rule, 1);
    // The C library keeps its own parsed copy of the zone, so tzset has to follow each change of
    // TZ.
    tzset();
  }
  ~Zone_Scope() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      // A variable that was not set is removed rather than set to an empty text, because an empty
      // TZ is itself a setting and differs from having none.
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};
}  // namespace

// The kind decides the ending of the text: Local writes the device offset, Utc writes Z and
// Unspecified writes nothing. Trailing zeros of the fraction are dropped, so 5'000'000 ticks
// become .5 and 1 tick becomes .0000001.
TEST_F(Date_Time_Test, Writes_And_Reads_Back_Every_Kind) {
  struct Case {
    Date_Time value;
    int64_t device_offset;
    const char* text;
  };
  // The Local rows at the calendar's ends name instants outside it: 0001-01-01T00:00:00+08:00 is
  // eight hours before the first tick in UTC. Reading must therefore judge the range by the
  // resulting wall time, not by a UTC value on the way.
  const Case cases[] = {
      {Make(2026, 12, 24, 18, 30, 0, 1'234'567, Kind::Local), 1 * HOUR, "2026-12-24T18:30:00.1234567+01:00"},
      {Make(2026, 12, 24, 18, 30, 0, 1'234'567, Kind::Utc), 1 * HOUR, "2026-12-24T18:30:00.1234567Z"},
      {Make(2026, 12, 24, 18, 30, 0, 1'234'567), 1 * HOUR, "2026-12-24T18:30:00.1234567"},
      {Make(2026, 12, 24, 18, 30, 0, 0, Kind::Utc), 0, "2026-12-24T18:30:00Z"},
      {Make(2026, 12, 24, 18, 30, 0, 5'000'000), 0, "2026-12-24T18:30:00.5"},
      {Make(2026, 12, 24, 18, 30, 0, 1, Kind::Utc), 0, "2026-12-24T18:30:00.0000001Z"},
      {Make(2026, 12, 24, 18, 30, 0, 1'200'000, Kind::Local), -(5 * HOUR + 30 * MINUTE),
       "2026-12-24T18:30:00.12-05:30"},
      {Make(2024, 2, 29, 23, 59, 59, 9'999'999, Kind::Local), 0, "2024-02-29T23:59:59.9999999+00:00"},
      {Make(2024, 2, 29, 0, 0, 0, 0, Kind::Local), 14 * HOUR, "2024-02-29T00:00:00+14:00"},
      {Date_Time::Min_Value(), 8 * HOUR, "0001-01-01T00:00:00"},
      {Date_Time::Min_Value().With_Kind(Kind::Utc), 8 * HOUR, "0001-01-01T00:00:00Z"},
      {Date_Time::Min_Value().With_Kind(Kind::Local), 8 * HOUR, "0001-01-01T00:00:00+08:00"},
      {Date_Time::Max_Value(), -3 * HOUR, "9999-12-31T23:59:59.9999999"},
      {Date_Time::Max_Value().With_Kind(Kind::Utc), -3 * HOUR, "9999-12-31T23:59:59.9999999Z"},
      {Date_Time::Max_Value().With_Kind(Kind::Local), -3 * HOUR, "9999-12-31T23:59:59.9999999-03:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " as " + Kind_Name(c.value.kind()));
    // A Local value stores only wall time, so the offset is looked up when the text is written.
    // The same override stays in force for the parse, which needs it to get back to the same wall
    // time.
    Date_Time::Set_Local_Offset_Override(c.device_offset);
    const std::string text = c.value.To_Iso8601();
    EXPECT_EQ(text, c.text);
    const auto back = Date_Time::Parse_Iso8601(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ticks(), c.value.ticks());
    // The kind needs its own check because equality of two values looks at the ticks alone.
    EXPECT_EQ(back->kind(), c.value.kind());
  }
}

TEST_F(Date_Time_Test, Reads_The_Accepted_Forms) {
  struct Case {
    const char* text;
    int64_t device_offset;
    Date_Time expected;
  };
  // Offset rows go through UTC to the device's wall clock. For 10:20:30+02:00 on a device at
  // +08:00, the instant is 08:20:30 UTC and the result 16:20:30. The next row crosses a date:
  // 02:00 at +05:00 is 21:00 UTC on February 28, which is 18:00 that day at -03:00.
  const Case cases[] = {
      {"2026-03-01", 0, Make(2026, 3, 1)},
      {"2026-03-01 10:20:30", 0, Make(2026, 3, 1, 10, 20, 30)},
      {"2026-03-01T10:20", 0, Make(2026, 3, 1, 10, 20)},
      {"2026-03-01T10:20:30.5Z", 0, Make(2026, 3, 1, 10, 20, 30, 5'000'000, Kind::Utc)},
      {"2026-03-01T10:20:30.000Z", 0, Make(2026, 3, 1, 10, 20, 30, 0, Kind::Utc)},
      // The save time stamp of a network clock: local wall time that keeps its UTC marker.
      {"2019-02-02T19:39:44.5Z", 8 * HOUR, Make(2019, 2, 2, 19, 39, 44, 5'000'000, Kind::Utc)},
      // An offset text is the instant it names, seen on this device's wall clock.
      {"2026-03-01T10:20:30+0800", 8 * HOUR, Make(2026, 3, 1, 10, 20, 30, 0, Kind::Local)},
      {"2026-03-01T10:20:30+02:00", 8 * HOUR, Make(2026, 3, 1, 16, 20, 30, 0, Kind::Local)},
      {"2026-03-01T02:00:00+05:00", -3 * HOUR, Make(2026, 2, 28, 18, 0, 0, 0, Kind::Local)},
      {"2024-12-31T23:30:00-01:00", 1 * HOUR, Make(2025, 1, 1, 1, 30, 0, 0, Kind::Local)},
      {"2026-03-01T10:20:30.1234567-09:30", -(9 * HOUR + 30 * MINUTE),
       Make(2026, 3, 1, 10, 20, 30, 1'234'567, Kind::Local)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Date_Time::Set_Local_Offset_Override(c.device_offset);
    const auto parsed = Date_Time::Parse_Iso8601(c.text);
    ASSERT_TRUE(parsed.has_value());
    // Comparing texts covers the ticks and gives a readable message on failure. Both texts are
    // written under the same override, so their offsets agree.
    EXPECT_EQ(parsed->To_Iso8601(), c.expected.To_Iso8601());
    EXPECT_EQ(parsed->kind(), c.expected.kind());
  }
}

TEST_F(Date_Time_Test, Refuses_Malformed_Texts) {
  // With the device at UTC, the last two rows convert to one hour past the end and one hour before
  // the start. Under another offset the same texts could land inside the calendar and be accepted.
  Date_Time::Set_Local_Offset_Override(0);
  // The rows cover missing or short fields, stray characters, values out of range and dates that
  // do not exist. 2100-02-29 is refused because a century year is a leap year only when divisible
  // by 400.
  const char* const texts[] = {
      "",
      "2026",
      "2026-1-01",
      "26-01-01",
      "2026/01/01",
      " 2026-01-01",
      "2026-01-01 ",
      "2026-01-01x",
      "2026-01-01Z",
      "2026-13-01",
      "2026-00-10",
      "2026-04-31",
      "2026-02-29",
      "2100-02-29",
      "0000-01-01",
      "2026-01-01T",
      "2026-01-01T10",
      "2026-01-01T1:00:00",
      "2026-01-01T24:00:00",
      "2026-01-01T10:60:00",
      "2026-01-01T10:00:60",
      "2026-01-01T10:00:00.",
      "2026-01-01T10:00:00.12345678",
      "2026-01-01T10:00:00.1x",
      "2026-01-01T10:00:00ZZ",
      "2026-01-01T10:00:00z",
      "2026-01-01T10:00:00 Z",
      "2026-01-01T10:00:00+8:00",
      "2026-01-01T10:00:00+08:0",
      "2026-01-01T10:00:00+08",
      "2026-01-01T10:00:00+24:00",
      "2026-01-01T10:00:00+08:60",
      "2026-01-01T10:00:00+08:00junk",
      "2026-01-01T10:00:00-",
      "2026-01-01T10:00:00Z+01:00",
      // Instants whose wall time here falls off either end of the calendar.
      "9999-12-31T23:59:59.9999999-01:00",
      "0001-01-01T00:00:00+01:00",
  };
  for (const char* text : texts) {
    EXPECT_FALSE(Date_Time::Parse_Iso8601(text).has_value()) << "accepted \"" << text << "\"";
  }
}

TEST_F(Date_Time_Test, Calendar_Components_Around_Leap_Years) {
  struct Case {
    int year, month, day;
    // Days of the year count from 1 and weekdays from 0 for Sunday. March 1 is day 60 in 1900 (31
    // + 28 + 1) but day 61 in 2024.
    int day_of_year, day_of_week;
  };
  const Case cases[] = {
      {1, 1, 1, 1, 1},      {1970, 1, 1, 1, 4},     {1900, 2, 28, 59, 3}, {1900, 3, 1, 60, 4},
      {2000, 2, 29, 60, 2}, {2000, 12, 31, 366, 0}, {2023, 3, 1, 60, 3},  {2024, 2, 29, 60, 4},
      {2024, 3, 1, 61, 5},  {2024, 12, 31, 366, 2}, {2100, 3, 1, 60, 1},  {9999, 12, 31, 365, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    const Date_Time value = Make(c.year, c.month, c.day, 13, 45, 7, 8'765'432);
    EXPECT_EQ(value.Year(), c.year);
    EXPECT_EQ(value.Month(), c.month);
    EXPECT_EQ(value.Day(), c.day);
    EXPECT_EQ(value.Hour(), 13);
    EXPECT_EQ(value.Minute(), 45);
    EXPECT_EQ(value.Second(), 7);
    // Milliseconds are cut off, not rounded: 8'765'432 ticks are 876.5432 ms and give 876.
    EXPECT_EQ(value.Millisecond(), 876);
    EXPECT_EQ(value.Day_Of_Year(), c.day_of_year);
    EXPECT_EQ(value.Day_Of_Week(), c.day_of_week);
    EXPECT_EQ(value.Date(), Make(c.year, c.month, c.day));
  }
  EXPECT_EQ(Make(1970, 1, 1).ticks(), Date_Time::UNIX_EPOCH_TICKS);
  EXPECT_EQ(Make(9999, 12, 31, 23, 59, 59, 9'999'999).ticks(), Date_Time::MAX_TICKS);
  // From_Parts returns nothing for an impossible part instead of carrying it into the next field.
  // The fraction must stay below a full second, so TICKS_PER_SECOND itself is already too large.
  EXPECT_FALSE(Date_Time::From_Parts(2023, 2, 29).has_value());
  EXPECT_FALSE(Date_Time::From_Parts(1900, 2, 29).has_value());
  EXPECT_FALSE(Date_Time::From_Parts(10000, 1, 1).has_value());
  EXPECT_FALSE(Date_Time::From_Parts(2026, 1, 1, 0, 0, 0, Date_Time::TICKS_PER_SECOND).has_value());
  EXPECT_FALSE(Date_Time::From_Parts(2026, 1, 1, -1).has_value());
}

TEST_F(Date_Time_Test, Every_Day_Of_A_Full_Leap_Cycle_Maps_Back_To_Its_Parts) {
  // 400 years hold every pattern of the Gregorian leap rule; each day must follow the one before.
  Date_Time day = Make(1600, 1, 1);
  const Date_Time end = Make(2001, 1, 1);
  // The first weekday comes from the value under test, so the loop proves only that weekdays
  // advance by one. The fixed dates in the calendar table above pin them to real weekdays.
  int expected_weekday = day.Day_Of_Week();
  // Starting one year early makes the first pass take the new-year branch, which checks that 1600
  // opens on January 1.
  int previous_year = 1599;
  int expected_day_of_year = 1;
  for (; day < end; day = day.Add_Days(1)) {
    const auto rebuilt = Date_Time::From_Parts(day.Year(), day.Month(), day.Day());
    ASSERT_TRUE(rebuilt.has_value()) << day.To_Iso8601();
    ASSERT_EQ(*rebuilt, day) << day.To_Iso8601();
    if (day.Year() != previous_year) {
      // Month and day are folded into one number, so 101 stands for January 1. ASSERT ends the
      // walk at the first wrong day rather than reporting every day after it.
      ASSERT_EQ(day.Month() * 100 + day.Day(), 101) << day.To_Iso8601();
      expected_day_of_year = 1;
      previous_year = day.Year();
    }
    // The counter moves on after the comparison, ready for the next day. It passes the year's last
    // day by one, and the branch above sets it back to 1 before it is compared again.
    ASSERT_EQ(day.Day_Of_Year(), expected_day_of_year++) << day.To_Iso8601();
    ASSERT_EQ(day.Day_Of_Week(), expected_weekday) << day.To_Iso8601();
    expected_weekday = (expected_weekday + 1) % 7;
  }
}

TEST_F(Date_Time_Test, Arithmetic_Keeps_Tick_Precision_And_Checks_Range) {
  const Date_Time start = Make(2026, 1, 1, 0, 0, 0, 0, Kind::Local);
  EXPECT_EQ(start.Add_Seconds(0.1).ticks() - start.ticks(), 1'000'000);
  // A sixtieth of a second is 166,666.67 ticks, so the expected 166,667 shows rounding to the
  // nearest tick; cutting off would lose a tick on such a frame.
  EXPECT_EQ(start.Add_Seconds(1.0 / 60.0).ticks() - start.ticks(), 166'667);
  // The sum is Local and the expected value Unspecified; they still compare equal because equality
  // ignores the kind.
  EXPECT_EQ(start.Add_Seconds(-2.5), Make(2025, 12, 31, 23, 59, 57, 5'000'000));
  EXPECT_EQ(start.Add_Days(1.5), Make(2026, 1, 2, 12));
  EXPECT_EQ(start.Add_Days(-365), Make(2025, 1, 1));
  EXPECT_EQ(start.Add_Days(1).kind(), Kind::Local);
  // A long span still lands on the exact tick.
  EXPECT_EQ(Date_Time::Min_Value().Add_Days(3'652'058.5), Make(9999, 12, 31, 12));
  EXPECT_DOUBLE_EQ(Make(2026, 1, 1, 0, 0, 30).Seconds_Since(Make(2025, 12, 31, 23, 59, 0)), 90.0);

  EXPECT_EQ(Date_Time::Max_Value().Checked_Add_Ticks(0), Date_Time::Max_Value());
  EXPECT_FALSE(Date_Time::Max_Value().Checked_Add_Ticks(1).has_value());
  EXPECT_FALSE(Date_Time::Min_Value().Checked_Add_Ticks(-1).has_value());
  // The sum of these two does not fit in int64, so the range has to be checked without first
  // adding them. Checked_Add_Ticks reports an excess with an empty result, whereas Add_Ticks stops
  // at the calendar's end.
  EXPECT_FALSE(Date_Time::Max_Value().Checked_Add_Ticks(INT64_MAX).has_value());
  // Min_Value is tick 0 and the upper bound is inclusive, so adding MAX_TICKS lands exactly on
  // Max_Value.
  EXPECT_EQ(Date_Time::Min_Value().Checked_Add_Ticks(Date_Time::MAX_TICKS), Date_Time::Max_Value());
}

TEST_F(Date_Time_Test, Overrides_Fix_The_Device_Clock_And_Zone) {
  const Date_Time fixed = Make(2026, 6, 1, 12, 0, 0, 0, Kind::Utc);
  Date_Time::Set_Utc_Now_Override(fixed);
  Date_Time::Set_Local_Offset_Override(8 * HOUR);
  EXPECT_EQ(Date_Time::Utc_Now(), fixed);
  EXPECT_EQ(Date_Time::Utc_Now().kind(), Kind::Utc);
  // Now is the fixed UTC clock moved by the offset: 12:00 plus 8 hours gives 20:00.
  EXPECT_EQ(Date_Time::Now(), Make(2026, 6, 1, 20));
  EXPECT_EQ(Date_Time::Now().kind(), Kind::Local);
  EXPECT_EQ(Date_Time::Now().To_Utc(), fixed);
  EXPECT_EQ(Date_Time::Now().To_Utc().kind(), Kind::Utc);
  // Conversions stay inside the calendar.
  EXPECT_EQ(Date_Time::Max_Value().With_Kind(Kind::Utc).To_Local(), Date_Time::Max_Value());
  EXPECT_EQ(Date_Time::Min_Value().To_Utc(), Date_Time::Min_Value());

  Date_Time::Set_Utc_Now_Override(std::nullopt);
  const int64_t device_ticks =
      Date_Time::UNIX_EPOCH_TICKS + static_cast<int64_t>(std::time(nullptr)) * Date_Time::TICKS_PER_SECOND;
  // std::time counts whole seconds and can lag by almost one, so the comparison leaves five
  // seconds for that and for a slow run.
  EXPECT_LT(std::abs(Date_Time::Utc_Now().ticks() - device_ticks), 5 * Date_Time::TICKS_PER_SECOND);
}

TEST_F(Date_Time_Test, Device_Zone_Follows_Its_Daylight_Saving_Rule) {
  // POSIX rules count hours west of UTC as positive, so 5 means UTC-5. Daylight time runs from the
  // second Sunday of March to the first Sunday of November.
  const Zone_Scope zone("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(Date_Time::Local_Offset_Ticks(Make(2026, 1, 15, 12, 0, 0, 0, Kind::Utc)), -5 * HOUR);
  EXPECT_EQ(Date_Time::Local_Offset_Ticks(Make(2026, 7, 15, 12, 0, 0, 0, Kind::Utc)), -4 * HOUR);

  const Date_Time summer = Make(2026, 7, 15, 9, 0, 0, 0, Kind::Local);
  EXPECT_EQ(summer.To_Iso8601(), "2026-07-15T09:00:00-04:00");
  EXPECT_EQ(summer.To_Utc(), Make(2026, 7, 15, 13));
  EXPECT_EQ(Date_Time::Parse_Iso8601("2026-07-15T13:00:00+00:00"), summer);
  // 01:30 on the night the clocks go back happens twice; either reading must survive a round trip.
  const Date_Time twice = Make(2026, 11, 1, 1, 30, 0, 0, Kind::Local);
  EXPECT_EQ(Date_Time::Parse_Iso8601(twice.To_Iso8601()), twice);
  // 05:30 UTC is 01:30 at the summer offset of -4 hours, and 06:30 UTC is 01:30 again at the
  // winter offset of -5. Two instants an hour apart thus give the same ticks.
  EXPECT_EQ(Date_Time::Parse_Iso8601("2026-11-01T05:30:00Z")->To_Local(), twice);
  EXPECT_EQ(Date_Time::Parse_Iso8601("2026-11-01T06:30:00Z")->To_Local(), twice);
}

TEST_F(Date_Time_Test, Local_Texts_Read_Back_Across_Clock_Changes) {
  const Zone_Scope zone("EST5EDT,M3.2.0,M11.1.0");
  // 02:30 on the night the clocks go forward is a wall time no instant has; the game can still hold
  // it (a play-testing clock, frames added to a local time) and must read its own text back.
  std::vector<Date_Time> values = {Make(2026, 3, 8, 2, 30, 0, 0, Kind::Local),
                                   Make(2026, 3, 8, 2, 0, 0, 0, Kind::Local), Make(2026, 3, 8, 3, 0, 0, 0, Kind::Local),
                                   Make(2026, 11, 1, 1, 0, 0, 0, Kind::Local),
                                   Make(2026, 11, 1, 2, 0, 0, 0, Kind::Local)};
  // A fixed seed repeats the same draws on each run with a given standard library, so a failure
  // can be reproduced.
  std::mt19937_64 draw(7);
  std::uniform_int_distribution<int64_t> years(Make(2000, 1, 1).ticks(), Make(2040, 1, 1).ticks());
  for (int i = 0; i < 3000; ++i) values.emplace_back(years(draw), Kind::Local);
  // Every hour of the two nights of change, a minute at a time.
  for (int64_t t = Make(2026, 3, 8).ticks(); t < Make(2026, 3, 8, 5).ticks(); t += MINUTE)
    values.emplace_back(t, Kind::Local);
  for (int64_t t = Make(2026, 11, 1).ticks(); t < Make(2026, 11, 1, 5).ticks(); t += MINUTE)
    values.emplace_back(t, Kind::Local);
  for (const Date_Time& value : values) {
    const std::string text = value.To_Iso8601();
    const auto back = Date_Time::Parse_Iso8601(text);
    ASSERT_TRUE(back.has_value()) << text;
    // Plain conversion through UTC cannot restore the skipped 02:30 of March 8. Written with
    // -05:00 it is 07:30 UTC, which shows as 03:30; written with -04:00 it is 06:30 UTC, which
    // shows as 01:30. Reading has to keep the wall time in the text when the offset is the one
    // this device would write.
    ASSERT_EQ(back->ticks(), value.ticks()) << text << " read back as " << back->To_Iso8601();
    ASSERT_EQ(back->kind(), Kind::Local) << text;
  }
}

TEST_F(Date_Time_Test, Zone_Offsets_In_Seconds_Are_Written_As_Whole_Minutes_And_Read_Back) {
  // The zone lies 8:05:43 east of UTC, but the text has room for +08:05 only. Converting 07:08:09
  // by the text's offset and back by the zone's would give 07:08:52, so reading must allow for the
  // 43 dropped seconds.
  const Zone_Scope zone("LMT-8:05:43");
  const Date_Time local = Make(1890, 5, 6, 7, 8, 9, 0, Kind::Local);
  EXPECT_EQ(local.To_Iso8601(), "1890-05-06T07:08:09+08:05");
  EXPECT_EQ(Date_Time::Parse_Iso8601(local.To_Iso8601()), local);
}

TEST_F(Date_Time_Test, Arithmetic_Saturates_At_The_Ends_Of_The_Calendar) {
  Date_Time::Set_Local_Offset_Override(0);
  const Date_Time last_seconds = Make(9999, 12, 31, 23, 59, 50, 0, Kind::Local);
  const Date_Time first_day = Make(1, 1, 1, 0, 0, 10, 0, Kind::Utc);
  struct Case {
    const char* what;
    Date_Time result;
    Date_Time expected;
  };
  // Huge and infinite spans do not fit in int64, and converting such a double is undefined, so the
  // limit must be applied before the conversion. NaN is neither too large nor too small and leaves
  // the value as it was. The last two rows show that the constructor clamps raw ticks too.
  const Case cases[] = {
      {"a frame past the last second", last_seconds.Add_Seconds(46.0), Date_Time::Max_Value()},
      {"one tick past the end", Date_Time::Max_Value().Add_Ticks(1), Date_Time::Max_Value()},
      {"the largest tick count", last_seconds.Add_Ticks(INT64_MAX), Date_Time::Max_Value()},
      {"a day past the end", last_seconds.Add_Days(1), Date_Time::Max_Value()},
      {"a span beyond int64", last_seconds.Add_Seconds(1e300), Date_Time::Max_Value()},
      {"days beyond int64", last_seconds.Add_Days(1e300), Date_Time::Max_Value()},
      {"an endless span", first_day.Add_Seconds(INFINITY), Date_Time::Max_Value()},
      {"before the first second", first_day.Add_Seconds(-11.0), Date_Time::Min_Value()},
      {"one tick before the start", Date_Time::Min_Value().Add_Ticks(-1), Date_Time::Min_Value()},
      {"the smallest tick count", first_day.Add_Ticks(INT64_MIN), Date_Time::Min_Value()},
      {"a year before the start", first_day.Add_Days(-365), Date_Time::Min_Value()},
      {"an endless span back", first_day.Add_Seconds(-INFINITY), Date_Time::Min_Value()},
      {"no span at all", first_day.Add_Seconds(NAN), first_day},
      {"no days at all", first_day.Add_Days(NAN), first_day},
      {"ticks before the start", Date_Time(-5), Date_Time::Min_Value()},
      {"ticks past the end", Date_Time(INT64_MAX), Date_Time::Max_Value()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.result.ticks(), c.expected.ticks());
    // Whatever the arithmetic did, its text reads back.
    const auto back = Date_Time::Parse_Iso8601(c.result.To_Iso8601());
    ASSERT_TRUE(back.has_value()) << c.result.To_Iso8601();
    EXPECT_EQ(back->ticks(), c.result.ticks());
  }
  // Saturation keeps the kind.
  EXPECT_EQ(last_seconds.Add_Seconds(46.0).kind(), Kind::Local);
  // Stopping at an end replaces the ticks only. A lost kind would change the ending of the text
  // and how the value converts later.
  EXPECT_EQ(first_day.Add_Seconds(-11.0).kind(), Kind::Utc);
}

TEST_F(Date_Time_Test, Every_Text_Written_Reads_Back_To_The_Same_Value) {
  // The calendar's edges, the day edges around them, and random ticks across it, in every kind and
  // under device offsets from the far west to the far east.
  std::vector<int64_t> ticks = {0,
                                1,
                                Date_Time::TICKS_PER_SECOND - 1,
                                Date_Time::TICKS_PER_DAY - 1,
                                Date_Time::TICKS_PER_DAY,
                                14 * HOUR,
                                14 * HOUR - 1,
                                Date_Time::MAX_TICKS,
                                Date_Time::MAX_TICKS - 1,
                                Date_Time::MAX_TICKS - 14 * HOUR,
                                Date_Time::MAX_TICKS - 14 * HOUR + 1,
                                Date_Time::MAX_TICKS - Date_Time::TICKS_PER_DAY};
  std::mt19937_64 draw(20261224);
  // Both bounds are inclusive, so each tick of the calendar can be drawn.
  std::uniform_int_distribution<int64_t> anywhere(0, Date_Time::MAX_TICKS);
  for (int i = 0; i < 5000; ++i) ticks.push_back(anywhere(draw));
  // The zero is spelled as int64_t because the elements of a braced list in a range-for must share
  // one type. With 12 edge ticks and 5000 random ones, four offsets and three kinds make 60,144
  // round trips.
  for (const int64_t offset : {int64_t{0}, 14 * HOUR, -12 * HOUR, 5 * HOUR + 45 * MINUTE}) {
    // Only Local texts carry this offset; for the other two kinds the loop shows that it has no
    // influence. At +14 hours, a Local wall time of 14 * HOUR is the calendar's first instant in
    // UTC, and one tick less falls before it.
    Date_Time::Set_Local_Offset_Override(offset);
    for (const Kind kind : {Kind::Unspecified, Kind::Utc, Kind::Local}) {
      for (const int64_t t : ticks) {
        const Date_Time value(t, kind);
        const std::string text = value.To_Iso8601();
        const auto back = Date_Time::Parse_Iso8601(text);
        ASSERT_TRUE(back.has_value()) << text << " (offset " << offset / MINUTE << " min)";
        ASSERT_EQ(back->ticks(), value.ticks()) << text;
        ASSERT_EQ(back->kind(), kind) << text;
      }
    }
  }
}
