// Cost of expanding a macro when it is sent: the default first macro, a
// sign-off with log keywords, and a 2000-character macro full of keywords.
#include <benchmark/benchmark.h>

#include <string>

#include "console/macro_expansion.h"

namespace {

class QuietActions : public macro::MacroActions {
 public:
  bool LogQso() override { return true; }
  void ClearQsoInfo() override {}
  macro::IncludeFile ReadInclude(const std::string&) override {
    return macro::IncludeFile{macro::IncludeStatus::kRead, std::string(2000, 'x')};
  }
  void ShowMessage(const std::string&) override {}
};

const macro::QsoTexts kTexts{"W1AW", "K6XYZ", "BOB", "599", "579"};

void Expand(benchmark::State& state, const std::string& text) {
  QuietActions actions;
  for (auto _ : state) {
    benchmark::DoNotOptimize(macro::ExpandMacro(text, kTexts, actions));
  }
}

void BM_DefaultMacro(benchmark::State& state) {
  Expand(state, "'start''theircall' de 'mycall''stop'");
}
BENCHMARK(BM_DefaultMacro);

void BM_SignOffWithInclude(benchmark::State& state) {
  Expand(state, "73 sk sk 'theircall' de 'mycall' <brag.txt> 'logclr' 'stop' ");
}
BENCHMARK(BM_SignOffWithInclude);

void BM_LongMacroOfKeywords(benchmark::State& state) {
  std::string text;
  while (text.size() + 10 <= 2000) text += "%c de %m ";
  Expand(state, text);
}
BENCHMARK(BM_LongMacroOfKeywords);

}  // namespace
