// Feeds arbitrary bytes to the ADIF reader. Beyond not crashing and not
// hanging, what it reads must hold: every field is in the input, in order,
// right after a tag of its name whose declared length is the value's length;
// names are upper case; bytes fed in two pieces read the same as in one;
// records and damaged records together need no more "<" than the input has;
// and what is read, written out again, reads back the same with nothing
// damaged. Each record then goes through the worked-before index.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "logbook/adif_reader.h"
#include "logbook/worked_before.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Read {
  std::vector<Fields> records;
  std::size_t damaged = 0;
};

Read ReadInPieces(std::string_view bytes, std::size_t cut) {
  Read read;
  logbook::AdifStreamReader reader([&read](std::span<const logbook::AdifFieldView> fields) {
    Fields record;
    for (const auto& field : fields) record.emplace_back(field.name, field.value);
    read.records.push_back(std::move(record));
  });
  reader.Feed(bytes.substr(0, cut));
  reader.Feed(bytes.substr(cut));
  reader.Finish();
  read.damaged = reader.Damaged();
  if (reader.Records() != read.records.size()) std::abort();
  return read;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The declared length of a "<NAME:length[:type]>" tag that names `name`, or -1.
long DeclaredLength(std::string_view tag, std::string_view name) {
  const std::size_t colon = tag.find(':');
  if (colon == std::string_view::npos || colon != name.size()) return -1;
  for (std::size_t i = 0; i < colon; ++i)
    if (Upper(tag[i]) != name[i]) return -1;
  long length = 0;
  std::size_t at = colon + 1;
  if (at >= tag.size()) return -1;
  for (; at < tag.size() && tag[at] != ':'; ++at) {
    if (tag[at] < '0' || tag[at] > '9') return -1;
    length = length * 10 + (tag[at] - '0');
    if (length > static_cast<long>(logbook::kAdifMaxFieldLength)) return -1;
  }
  return length;
}

// Finds each field of each record in the input, in order, as tag then value.
bool FieldsAreInTheInput(std::string_view bytes, const std::vector<Fields>& records) {
  std::size_t cursor = 0;
  for (const Fields& record : records) {
    for (const auto& [name, value] : record) {
      bool found = false;
      while (!found) {
        const std::size_t open = bytes.find('<', cursor);
        if (open == std::string_view::npos) return false;
        const std::size_t close = bytes.find('>', open);
        if (close == std::string_view::npos) return false;
        cursor = open + 1;
        const long length = DeclaredLength(bytes.substr(open + 1, close - open - 1), name);
        if (length < 0 || static_cast<std::size_t>(length) != value.size()) continue;
        if (bytes.substr(close + 1, value.size()) != value) continue;
        cursor = close + 1 + value.size();
        found = true;
      }
    }
  }
  return true;
}

std::string Written(const std::vector<Fields>& records) {
  std::string out = "<EOH>\n";
  for (const Fields& record : records) {
    for (const auto& [name, value] : record) out += "<" + name + ":" + std::to_string(value.size()) + ">" + value + " ";
    out += "<EOR>\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const logbook::AdifContents whole = logbook::ParseAdif(bytes);
  std::vector<Fields> records;
  for (const logbook::AdifEntry& entry : whole.records) records.push_back(entry.fields);

  const Read pieces = ReadInPieces(bytes, size == 0 ? 0 : data[0] % (size + 1));
  if (pieces.records != records || pieces.damaged != whole.damaged) std::abort();

  std::size_t opens = 0;
  for (char c : bytes) opens += c == '<' ? 1 : 0;
  if (records.size() + whole.damaged > opens) std::abort();

  for (const Fields& record : records) {
    if (record.empty()) std::abort();
    for (const auto& [name, value] : record) {
      if (name.empty() || name.size() > logbook::kAdifMaxTagLength || value.size() > size) std::abort();
      for (char c : name)
        if ((c >= 'a' && c <= 'z') || c == ':' || c == '<' || c == '>' || static_cast<unsigned char>(c) <= ' ')
          std::abort();
    }
  }
  if (!FieldsAreInTheInput(bytes, records)) std::abort();

  const logbook::AdifContents again = logbook::ParseAdif(Written(records));
  std::vector<Fields> reread;
  for (const logbook::AdifEntry& entry : again.records) reread.push_back(entry.fields);
  if (reread != records || again.damaged != 0) std::abort();

  logbook::WorkedBeforeIndex index;
  const std::int64_t now = logbook::UtcSeconds({2026, 11, 3, 12, 0, 0});
  std::vector<logbook::AdifFieldView> views;
  for (const Fields& record : records) {
    views.clear();
    for (const auto& [name, value] : record) views.push_back({name, value});
    index.AddRecord(views);
  }
  for (const Fields& record : records) {
    for (const auto& [name, value] : record) {
      if (name != "CALL") continue;
      const logbook::WorkedBeforeFlag flag = index.Look(value, "14085", now);
      if (flag.dupe && flag.text.rfind("DUPE", 0) != 0) std::abort();
    }
  }
  return 0;
}
