/*
 * Works out contest serial numbers from the journal and hands them to contacts. NextSerialFinder
 * keeps the highest STX among the records IsContestRecord accepts, and NextSerialInJournal feeds
 * it a file. ContestSerial counts on from the number given to Reset: Take or Hold fixes the
 * contact's number, Logged moves the next one on, and NewContact or Cleared lets go of the held
 * one.
 */
#include "logbook/contest_serial.h"

#include <algorithm>

#include "logbook/worked_before.h"

namespace logbook {
namespace {

constexpr std::size_t kMaxSerialTextDigits = 9;

bool SameAsciiText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::string SerialText(int number, int digits) {
  std::string text = std::to_string(number);
  const auto width = static_cast<std::size_t>(std::clamp(digits, kMinSerialDigits, kMaxSerialDigits));
  // Pads on the left only: 7 with three digits gives "007", while 1234 stays "1234".
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::optional<int> SerialValue(std::string_view text) {
  text = Trimmed(text);
  // The length is checked before the loop, so that value cannot overflow a 32-bit int: nine digits
  // reach 999999999 at most.
  if (text.empty() || text.size() > kMaxSerialTextDigits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsContestRecord(std::span<const AdifFieldView> fields, const Contest& contest) {
  if (!contest.Active()) return false;
  std::string_view id, date, time;
  for (const AdifFieldView& field : fields) {
    if (field.name == "CONTEST_ID") id = field.value;
    else if (field.name == "QSO_DATE") date = field.value;
    else if (field.name == "TIME_ON") time = field.value;
  }
  if (!SameAsciiText(Trimmed(id), contest.name)) return false;
  // A record whose date and time give no moment is not counted, since it cannot be placed after
  // the contest's start.
  const std::optional<std::int64_t> moment = AdifMoment(date, time);
  return moment && *moment >= contest.startUtcSeconds;
}

void NextSerialFinder::AddRecord(std::span<const AdifFieldView> fields) {
  if (!IsContestRecord(fields, m_contest)) return;
  for (const AdifFieldView& field : fields) {
    if (field.name != "STX") continue;
    const std::optional<int> sent = SerialValue(field.value);
    if (sent && (!m_highest || *sent > *m_highest)) m_highest = sent;
  }
}

int NextSerialFinder::Next() const {
  if (!m_highest) return m_contest.firstNumber;
  // Stays at kMaxSerial once it is reached, so that the result still fits the nine digits
  // SerialValue reads.
  return *m_highest < kMaxSerial ? *m_highest + 1 : kMaxSerial;
}

int NextSerialInJournal(const std::string& path, const Contest& contest) {
  NextSerialFinder finder(contest);
  AdifStreamReader reader([&finder](std::span<const AdifFieldView> fields) { finder.AddRecord(fields); });
  ReadAdifFile(path, reader);
  return finder.Next();
}

void ContestSerial::Reset(int next) {
  m_next = next;
  m_held.reset();
  m_loggedCall.reset();
}

int ContestSerial::Take(std::string_view call) {
  // With 5 held and logged for one call, another call releases it and Hold gives 6; the same call
  // gets 5 again.
  if (m_held && m_loggedCall && *m_loggedCall != call) NewContact();
  return Hold();
}

int ContestSerial::Hold() {
  // Holding a number does not advance m_next; only Logged does, which is how an unlogged contact
  // gives its number back.
  if (!m_held) m_held = m_next;
  return *m_held;
}

void ContestSerial::Logged(std::string_view call) {
  if (!m_held) m_held = m_next;
  // The maximum keeps m_next from going back: logging the contact that holds 5 twice leaves 6 as
  // the next number both times.
  m_next = std::max(m_next, *m_held < kMaxSerial ? *m_held + 1 : kMaxSerial);
  m_loggedCall = std::string(call);
}

void ContestSerial::NewContact() {
  // A contact not yet logged keeps its number here; Cleared drops it in either case.
  if (!m_loggedCall) return;
  m_held.reset();
  m_loggedCall.reset();
}

void ContestSerial::Cleared() {
  m_held.reset();
  m_loggedCall.reset();
}

}  // namespace logbook
