#pragma once

// The contest and its serial numbers. The number a contact sends is taken the
// first time it is needed and kept by that contact until its fields are
// cleared; a contact cleared without being logged gives it back. The next
// number is never counted apart: it comes from the journal, one more than the
// highest STX among the contest's records, so a restart or a crash cannot
// repeat one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "logbook/adif_reader.h"

namespace logbook {

inline constexpr int kDefaultFirstSerial = 1;
inline constexpr int kDefaultSerialDigits = 3;
inline constexpr int kMinSerialDigits = 1;
inline constexpr int kMaxSerialDigits = 6;
// The highest serial believed in a journal record (nine digits).
inline constexpr int kMaxSerial = 999999999;

struct Contest {
  std::string name;  // ADIF CONTEST_ID; "" is no contest
  int firstNumber = kDefaultFirstSerial;
  int digits = kDefaultSerialDigits;
  std::int64_t startUtcSeconds = 0;  // when it was set or New Contest was pressed

  bool Active() const { return !name.empty(); }
};

// The number as sent: zero-padded to `digits`; a wider number keeps all its digits.
std::string SerialText(int number, int digits);

// A whole number of at most nine digits ("045" is 45), or nothing.
std::optional<int> SerialValue(std::string_view text);

// True when the record is the contest's: its CONTEST_ID is the contest's name
// (case aside) and it was logged at or after the contest's start.
bool IsContestRecord(std::span<const AdifFieldView> fields, const Contest& contest);

// Finds the next number among records handed in one by one.
class NextSerialFinder {
 public:
  explicit NextSerialFinder(Contest contest) : m_contest(std::move(contest)) {}
  void AddRecord(std::span<const AdifFieldView> fields);
  // One more than the highest STX of the contest's records, or the first number.
  int Next() const;

 private:
  Contest m_contest;
  std::optional<int> m_highest;
};

// The next number from the journal file at `path` (a missing file has none).
int NextSerialInJournal(const std::string& path, const Contest& contest);

// The serial number of the contact in the QSO fields.
class ContestSerial {
 public:
  // Numbering goes on at `next` (start-up, New Contest); no contact holds one.
  void Reset(int next);
  // The number the contact holds, or the one it will get.
  int Shown() const { return m_held.value_or(m_next); }
  std::optional<int> Held() const { return m_held; }
  // The contact with `call` needs its number: the one it holds, or the next.
  // A contact logged with another call is done: this call is a new contact.
  int Take(std::string_view call);
  // The contact's number as Log QSO logs it: the one it holds, or the next.
  // A corrected call does not make it another contact here.
  int Hold();
  // The contact holding its number was logged as `call`: the next contact gets the following one.
  void Logged(std::string_view call);
  // A new contact is logged while the fields still hold a logged one.
  void NewContact();
  // The fields were cleared: an unlogged contact's number goes back.
  void Cleared();

 private:
  int m_next = kDefaultFirstSerial;
  std::optional<int> m_held;
  std::optional<std::string> m_loggedCall;
};

}  // namespace logbook
