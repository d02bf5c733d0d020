// What having each journal record on the device costs per Log QSO: 300
// contacts appended as Log QSO appends them (written, flushed to the device,
// cut back on a fault), against the same records only handed to the system's
// cache. Prints the median and the worst of each, in microseconds. Runs
// natively and, built by the Windows build, under Wine:
//   <build>/bench/logbook/journal_flush_timing [folder]
//   <build>/wine-run <build>/bin/journal_flush_timing.exe [folder]
// The folder (default: the current one) should be on the disk the journal
// lives on; the two journals written there are removed afterwards.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "logbook/adif_journal.h"

namespace {

constexpr int kContacts = 300;

logbook::QsoTexts ContactNumber(int i) {
  logbook::QsoTexts contact;
  contact.call = "K" + std::to_string(i % 10) + "ABC";
  contact.name = "BOB";
  contact.frequency = std::to_string(14080 + i % 10);
  contact.qth = "NEW YORK CITY";
  contact.state = "NY";
  return contact;
}

// Appends the record the way a program that trusts the system's cache would.
bool AppendToCache(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

template <class Append>
bool Time(const char* what, Append append) {
  std::vector<double> micros;
  for (int i = 0; i < kContacts; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (!append(i)) {
      std::printf("%s: contact %d could not be written\n", what, i);
      return false;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  std::printf("%-40s %d contacts: median %8.0f us, worst %8.0f us\n", what, kContacts, micros[micros.size() / 2],
              micros.back());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? std::string(argv[1]) + "/" : std::string();
  const std::string flushed = folder + "journal-flush-timing.adi";
  const std::string cached = folder + "journal-cache-timing.adi";
  std::remove(flushed.c_str());
  std::remove(cached.c_str());
  const logbook::UtcTime when{2026, 11, 2, 14, 2, 0};
  const bool ok =
      Time("on the device (Log QSO's journal write)",
           [&](int i) { return logbook::AppendToJournal(flushed, ContactNumber(i), when).has_value(); }) &&
      Time("in the system's cache only", [&](int i) {
        return AppendToCache(cached, (i == 0 ? logbook::AdifHeader(when) : std::string()) +
                                         logbook::AdifRecord(ContactNumber(i), when));
      });
  std::remove(flushed.c_str());
  std::remove(cached.c_str());
  return ok ? 0 : 1;
}
