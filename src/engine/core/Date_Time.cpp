#include "engine/core/Date_Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace {
constexpr int64_t TICKS_PER_MINUTE = 60 * Date_Time::TICKS_PER_SECOND;
constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
constexpr int64_t TICKS_PER_MILLISECOND = Date_Time::TICKS_PER_SECOND / 1000;

std::optional<Date_Time>& Utc_Now_Override() {
  static std::optional<Date_Time> value;
  return value;
}
std::optional<int64_t>& Local_Offset_Override() {
  static std::optional<int64_t> value;
  return value;
}

bool In_Range(int64_t ticks) { return ticks >= 0 && ticks <= Date_Time::MAX_TICKS; }

// Rounds down where plain division rounds toward zero, so the remainder a - q * b stays in 0..b-1
// for a positive b. Floor_Div(-1, 400) is -1, which leaves 399.
int64_t Floor_Div(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool Is_Leap_Year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be in 1..12, because it indexes the table directly.
int Days_In_Month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && Is_Leap_Year(year) ? 29 : days[month - 1];
}

// Days from 0001-01-01 to the given proleptic Gregorian date (Hinnant's civil algorithms, shifted
// from the 1970 epoch to year 1). Valid for any year, so out-of-range intermediate values stay sane.
int64_t Days_From_Civil(int64_t year, int month, int day) {
  // Years are counted from March here, which puts the leap day at the very end; January and
  // February therefore belong to the year before.
  year -= month <= 2;
  const int64_t era = Floor_Div(year, 400);
  const int64_t year_of_era = year - era * 400;
  // Counts the days before a month from March = 0: the formula gives 0 for March, 31 for April and
  // 61 for May. The division by 5 reproduces the pattern of 31- and 30-day months.
  const int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // Each 400-year era has 146097 days. For 0001-01-01 the shifted year is 0 and day_of_era is 306,
  // so the result is 0.
  return era * 146097 + day_of_era - 306;  // 0000-03-01 is day -306
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

Civil Civil_From_Days(int64_t days) {
  days += 306;
  const int64_t era = Floor_Div(days, 146097);
  const int64_t day_of_era = days - era * 146097;
  // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this gives
  // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would spill over to 400.
  const int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Inverts the month formula of Days_From_Civil: day_of_year 31 gives mp = 157 / 153 = 1, which
  // is April, and then day 1.
  const int64_t mp = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Gives January and February back to the calendar year they were moved out of.
  return {year_of_era + era * 400 + (month <= 2), month, day};
}

// Any span longer than the calendar saturates all the same; bounding it first keeps the casts defined.
constexpr double SPAN_LIMIT_SECONDS = 2.0 * static_cast<double>(Date_Time::MAX_TICKS) / Date_Time::TICKS_PER_SECOND;

int64_t Seconds_To_Ticks(double seconds) {
  if (std::isnan(seconds)) return 0;
  seconds = std::clamp(seconds, -SPAN_LIMIT_SECONDS, SPAN_LIMIT_SECONDS);
  // Whole and fractional parts apart, so large spans keep tick precision in the fraction.
  const double whole = std::trunc(seconds);
  return static_cast<int64_t>(whole) * Date_Time::TICKS_PER_SECOND +
         std::llround((seconds - whole) * Date_Time::TICKS_PER_SECOND);
}

// A fixed-width run of decimal digits at text[pos]; false when any is not a digit.
bool Read_Digits(std::string_view text, size_t pos, size_t count, int& out) {
  // Checking the length first lets callers pass any small position, even past the end. On failure
  // out keeps its old value.
  if (pos + count > text.size()) return false;
  int value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  out = value;
  return true;
}

// Fills from the right and pads with zeros, so 5 at width 2 becomes "05". The value must not be
// negative, the width must not exceed the buffer, and digits beyond the width are dropped.
void Append_Digits(std::string& out, int64_t value, int width) {
  char buffer[20];
  for (int i = width - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buffer, static_cast<size_t>(width));
}

// The device's offset for a local wall-clock time: the offset o with (local - o) + offset(local - o)
// == local. Around a clock change the first guess can be an hour off; a second look settles it.
int64_t Offset_For_Local(int64_t local_ticks) {
  const int64_t guess = Date_Time::Local_Offset_Ticks(Date_Time(local_ticks, Date_Time::Kind::Utc));
  const int64_t second = Date_Time::Local_Offset_Ticks(Date_Time(local_ticks - guess, Date_Time::Kind::Utc));
  return second;
}
}  // namespace

std::optional<Date_Time> Date_Time::From_Parts(int year, int month, int day, int hour, int minute, int second,
                                               int64_t fraction_ticks, Kind kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  // Must follow the month check above, since Days_In_Month relies on it. The year matters too: 29
  // February passes in 2024 and fails in 2023.
  if (day < 1 || day > Days_In_Month(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (fraction_ticks < 0 || fraction_ticks >= TICKS_PER_SECOND) return std::nullopt;
  const int64_t ticks = Days_From_Civil(year, month, day) * TICKS_PER_DAY + hour * TICKS_PER_HOUR +
                        minute * TICKS_PER_MINUTE + second * TICKS_PER_SECOND + fraction_ticks;
  return Date_Time(ticks, kind);
}

Date_Time Date_Time::Utc_Now() {
  // With_Kind only relabels the ticks, so an override is taken as UTC whatever kind it was given.
  if (const auto& fixed = Utc_Now_Override()) return fixed->With_Kind(Kind::Utc);
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  // One tick is 100 ns, and the system clock counts from the Unix epoch, hence the shift by
  // UNIX_EPOCH_TICKS below.
  const int64_t hundred_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count() / 100;
  return Date_Time(UNIX_EPOCH_TICKS + hundred_ns, Kind::Utc);
}

Date_Time Date_Time::Now() { return Utc_Now().To_Local(); }

int64_t Date_Time::Local_Offset_Ticks(const Date_Time& utc) {
  if (const auto& fixed = Local_Offset_Override()) return *fixed;
  static std::once_flag zone_read;
  // Unlike localtime, localtime_r is not required to load the zone settings, so they are loaded
  // once before its first use.
  std::call_once(zone_read, [] { tzset(); });
  // Rounding down matters before 1970: one tick before the epoch belongs to second -1, not second
  // 0.
  const time_t seconds = static_cast<time_t>(Floor_Div(utc.ticks() - UNIX_EPOCH_TICKS, TICKS_PER_SECOND));
  std::tm parts{};
  if (localtime_r(&seconds, &parts) == nullptr) return 0;
  // Whole minutes only: that is all an ISO 8601 offset can carry, and local texts must read back
  // exactly (old zone rules have offsets such as +08:05:43).
  return static_cast<int64_t>(parts.tm_gmtoff / 60) * TICKS_PER_MINUTE;
}

void Date_Time::Set_Utc_Now_Override(std::optional<Date_Time> fixed_utc_now) { Utc_Now_Override() = fixed_utc_now; }

void Date_Time::Set_Local_Offset_Override(std::optional<int64_t> offset_ticks) {
  Local_Offset_Override() = offset_ticks;
}

Date_Time Date_Time::To_Local() const {
  if (kind_ == Kind::Local) return *this;
  return Date_Time(ticks_ + Local_Offset_Ticks(*this), Kind::Local);
}

Date_Time Date_Time::To_Utc() const {
  if (kind_ == Kind::Utc) return *this;
  return Date_Time(ticks_ - Offset_For_Local(ticks_), Kind::Utc);
}

int Date_Time::Year() const { return static_cast<int>(Civil_From_Days(Floor_Div(ticks_, TICKS_PER_DAY)).year); }
int Date_Time::Month() const { return Civil_From_Days(Floor_Div(ticks_, TICKS_PER_DAY)).month; }
int Date_Time::Day() const { return Civil_From_Days(Floor_Div(ticks_, TICKS_PER_DAY)).day; }

int Date_Time::Hour() const {
  return static_cast<int>(Floor_Div(ticks_ - Floor_Div(ticks_, TICKS_PER_DAY) * TICKS_PER_DAY, TICKS_PER_HOUR));
}
int Date_Time::Minute() const {
  // Whole minutes since year 1 less those in whole hours: 90 minutes in, 90 - 1 * 60 = 30. Second
  // and Millisecond work the same way one unit down.
  return static_cast<int>(Floor_Div(ticks_, TICKS_PER_MINUTE) - Floor_Div(ticks_, TICKS_PER_HOUR) * 60);
}
int Date_Time::Second() const {
  return static_cast<int>(Floor_Div(ticks_, TICKS_PER_SECOND) - Floor_Div(ticks_, TICKS_PER_MINUTE) * 60);
}
int Date_Time::Millisecond() const {
  return static_cast<int>(Floor_Div(ticks_, TICKS_PER_MILLISECOND) - Floor_Div(ticks_, TICKS_PER_SECOND) * 1000);
}

int Date_Time::Day_Of_Year() const {
  const int64_t days = Floor_Div(ticks_, TICKS_PER_DAY);
  // The added 1 makes 1 January day 1.
  return static_cast<int>(days - Days_From_Civil(Civil_From_Days(days).year, 1, 1) + 1);
}

// Day 0 gives (0 + 7 + 1) % 7 = 1, Monday. Adding 7 keeps the sum positive for negative day
// numbers.
int Date_Time::Day_Of_Week() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((Floor_Div(ticks_, TICKS_PER_DAY) % 7 + 7 + 1) % 7);
}

Date_Time Date_Time::Date() const { return Date_Time(Floor_Div(ticks_, TICKS_PER_DAY) * TICKS_PER_DAY, kind_); }

Date_Time Date_Time::Add_Ticks(int64_t ticks) const {
  int64_t sum = 0;
  // Both ends lie far inside int64, so an overflowing sum is past the end its sign points to.
  if (__builtin_add_overflow(ticks_, ticks, &sum)) sum = ticks < 0 ? 0 : MAX_TICKS;
  return Date_Time(sum, kind_);
}

Date_Time Date_Time::Add_Seconds(double seconds) const { return Add_Ticks(Seconds_To_Ticks(seconds)); }

Date_Time Date_Time::Add_Days(double days) const {
  if (std::isnan(days)) return *this;
  days = std::clamp(days, -SPAN_LIMIT_SECONDS / 86'400.0, SPAN_LIMIT_SECONDS / 86'400.0);
  const double whole = std::trunc(days);
  return Add_Ticks(static_cast<int64_t>(whole) * TICKS_PER_DAY + Seconds_To_Ticks((days - whole) * 86'400.0));
}

std::optional<Date_Time> Date_Time::Checked_Add_Ticks(int64_t ticks) const {
  int64_t sum = 0;
  // The overflow test has to come first, because a wrapped sum could land inside the valid range.
  if (__builtin_add_overflow(ticks_, ticks, &sum) || !In_Range(sum)) return std::nullopt;
  return Date_Time(sum, kind_);
}

std::string Date_Time::To_Iso8601() const {
  std::string out;
  out.reserve(33);
  Append_Digits(out, Year(), 4);
  out += '-';
  Append_Digits(out, Month(), 2);
  out += '-';
  Append_Digits(out, Day(), 2);
  out += 'T';
  Append_Digits(out, Hour(), 2);
  out += ':';
  Append_Digits(out, Minute(), 2);
  out += ':';
  Append_Digits(out, Second(), 2);
  int64_t fraction = ticks_ - Floor_Div(ticks_, TICKS_PER_SECOND) * TICKS_PER_SECOND;
  if (fraction != 0) {
    int digits = 7;
    // Each dropped zero also shortens the width, which keeps leading zeros: 500,000 ticks become 5
    // at width 2, written ".05".
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    out += '.';
    Append_Digits(out, fraction, digits);
  }
  if (kind_ == Kind::Utc) {
    out += 'Z';
  } else if (kind_ == Kind::Local) {
    const int64_t offset_minutes = Offset_For_Local(ticks_) / TICKS_PER_MINUTE;
    // The sign is written separately because Append_Digits needs non-negative values: -90 minutes
    // becomes "-01:30".
    const int64_t magnitude = offset_minutes < 0 ? -offset_minutes : offset_minutes;
    out += offset_minutes < 0 ? '-' : '+';
    Append_Digits(out, magnitude / 60, 2);
    out += ':';
    Append_Digits(out, magnitude % 60, 2);
  }
  return out;
}

std::optional<Date_Time> Date_Time::Parse_Iso8601(std::string_view text) {
  int year = 0, month = 0, day = 0;
  if (!Read_Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Read_Digits(text, 5, 2, month) ||
      text[7] != '-' || !Read_Digits(text, 8, 2, day)) {
    return std::nullopt;
  }
  if (text.size() == 10) return From_Parts(year, month, day);

  if (text[10] != 'T' && text[10] != ' ') return std::nullopt;
  int hour = 0, minute = 0, second = 0;
  if (!Read_Digits(text, 11, 2, hour) || text.size() < 16 || text[13] != ':' || !Read_Digits(text, 14, 2, minute)) {
    return std::nullopt;
  }
  size_t pos = 16;
  if (pos < text.size() && text[pos] == ':') {
    if (!Read_Digits(text, pos + 1, 2, second)) return std::nullopt;
    pos += 3;
  }
  int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (++digits > 7) return std::nullopt;
      fraction = fraction * 10 + (text[pos] - '0');
      ++pos;
    }
    if (digits == 0) return std::nullopt;
    for (; digits < 7; ++digits) fraction *= 10;
  }
  const auto wall = From_Parts(year, month, day, hour, minute, second, fraction);
  if (!wall) return std::nullopt;

  if (pos == text.size()) return wall;
  if (text[pos] == 'Z') {
    if (pos + 1 != text.size()) return std::nullopt;
    return wall->With_Kind(Kind::Utc);
  }
  if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
  const bool negative = text[pos] == '-';
  int offset_hours = 0, offset_minutes = 0;
  if (!Read_Digits(text, pos + 1, 2, offset_hours)) return std::nullopt;
  pos += 3;
  if (pos < text.size() && text[pos] == ':') ++pos;
  if (!Read_Digits(text, pos, 2, offset_minutes) || pos + 2 != text.size()) return std::nullopt;
  if (offset_hours > 23 || offset_minutes > 59) return std::nullopt;

  // The instant may lie just outside the calendar (0001-01-01T00:00:00+08:00); only the local
  // result has to fit.
  const int64_t offset = (offset_hours * TICKS_PER_HOUR + offset_minutes * TICKS_PER_MINUTE) * (negative ? -1 : 1);
  // The offset this device writes for the wall time: the text is one of ours and means that wall
  // time. Conversion would give the same everywhere but in the hour a clock change skips, which no
  // instant maps to; a local value there must still read back as itself.
  if (offset == Offset_For_Local(wall->ticks())) return wall->With_Kind(Kind::Local);
  const int64_t utc = wall->ticks() - offset;
  const int64_t local = utc + Local_Offset_Ticks(Date_Time(utc, Kind::Utc));
  if (!In_Range(local)) return std::nullopt;
  return Date_Time(local, Kind::Local);
}
