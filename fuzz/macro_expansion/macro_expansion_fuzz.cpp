// Expands arbitrary macro texts with arbitrary field texts and include-file
// content. What happens (Log QSO, Clear QSO Info, the start request, the file
// read) is decided by the stored macro text alone: the same macro with other
// field texts or other file content does exactly the same. Log QSO and the
// clear run at most once, and a failed log never clears the fields.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/macro_expansion.h"
#include "support/fuzz_input.h"
#include "support/property.h"

namespace {

constexpr std::size_t kMostMacro = 300;
constexpr std::size_t kMostField = 40;
constexpr std::size_t kMostInclude = 200;

class RecordingActions : public macro::MacroActions {
 public:
  RecordingActions(bool logs, macro::IncludeFile file) : m_logs(logs), m_file(std::move(file)) {}
  bool LogQso() override {
    calls.push_back("log");
    return m_logs;
  }
  void ClearQsoInfo() override { calls.push_back("clear"); }
  macro::IncludeFile ReadInclude(const std::string& name) override {
    calls.push_back("read " + name);
    return m_file;
  }
  void ShowMessage(const std::string& text) override { calls.push_back("message " + text); }

  std::vector<std::string> calls;

 private:
  bool m_logs;
  macro::IncludeFile m_file;
};

struct Outcome {
  std::vector<std::string> calls;
  bool start = false;
  std::string text;
};

Outcome Expand(const std::string& macro, const macro::QsoTexts& texts, bool logs, const macro::IncludeFile& file) {
  RecordingActions actions(logs, file);
  const macro::ExpandedMacro expanded = macro::ExpandMacro(macro, texts, actions);
  return Outcome{actions.calls, expanded.startRequest, expanded.text};
}

std::string Neutral(const std::string& text) {
  return std::string(text.size(), 'x');
}

int Count(const std::vector<std::string>& calls, const std::string& call) {
  int count = 0;
  for (const std::string& c : calls) count += c == call ? 1 : 0;
  return count;
}

bool Holds(const std::string& text, char c) {
  return text.find(c) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzInput input(data, size);
  const bool logs = input.Flag();
  macro::IncludeFile file;
  file.status = static_cast<macro::IncludeStatus>(input.Below(4));
  file.content = input.Text(kMostInclude);
  macro::QsoTexts texts;
  for (std::string* field : {&texts.callSign, &texts.theirCall, &texts.theirName, &texts.rsts, &texts.rstr})
    *field = input.Text(kMostField);
  const std::string macro = input.Rest().substr(0, kMostMacro);

  const Outcome outcome = Expand(macro, texts, logs, file);
  KORVEN_REQUIRE(Count(outcome.calls, "log") <= 1);
  KORVEN_REQUIRE(Count(outcome.calls, "clear") <= 1);
  if (Count(outcome.calls, "log") == 1 && !logs) KORVEN_REQUIRE(Count(outcome.calls, "clear") == 0);

  // Field texts and file content never act.
  const macro::QsoTexts neutral{Neutral(texts.callSign), Neutral(texts.theirCall), Neutral(texts.theirName),
                                Neutral(texts.rsts), Neutral(texts.rstr)};
  macro::IncludeFile neutralFile = file;
  neutralFile.content = Neutral(file.content);
  const Outcome reference = Expand(macro, neutral, logs, neutralFile);
  KORVEN_REQUIRE(outcome.calls == reference.calls);
  KORVEN_REQUIRE(outcome.start == reference.start);

  // A "+" is sent only when a field or the file brought it.
  bool broughtPlus = Holds(file.content, '+');
  for (const std::string* field : {&texts.callSign, &texts.theirCall, &texts.theirName, &texts.rsts, &texts.rstr})
    broughtPlus = broughtPlus || Holds(*field, '+');
  if (!broughtPlus) KORVEN_REQUIRE(!Holds(outcome.text, '+'));
  return 0;
}
