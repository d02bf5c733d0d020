#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/macro_expansion.h"
#include "document/station_settings.h"

namespace {

using macro::ExpandMacro;
using macro::IncludeFile;
using macro::IncludeStatus;
using macro::QsoTexts;

// Records what the expansion asks for; include files come from a table.
class RecordingActions : public macro::MacroActions {
 public:
  bool LogQso() override {
    calls.push_back("log");
    return logs;
  }
  void ClearQsoInfo() override { calls.push_back("clear"); }
  IncludeFile ReadInclude(const std::string& name) override {
    calls.push_back("read " + name);
    auto found = files.find(name);
    return found == files.end() ? IncludeFile{} : found->second;
  }
  void ShowMessage(const std::string& text) override { calls.push_back("message " + text); }

  std::map<std::string, IncludeFile> files;
  std::vector<std::string> calls;
  bool logs = true;  // what Log QSO answers
};

const QsoTexts kTexts{"W1AW", "K6XYZ", "BOB", "579", "559"};

struct KeywordCase {
  const char* macro;
  const char* expected;
  bool start;
  std::vector<std::string> calls;
};

class MacroKeywords : public testing::TestWithParam<KeywordCase> {};

TEST_P(MacroKeywords, ExpandAsListed) {
  const KeywordCase& c = GetParam();
  RecordingActions actions;
  const auto result = ExpandMacro(c.macro, kTexts, actions);
  EXPECT_EQ(result.text, c.expected);
  EXPECT_EQ(result.startRequest, c.start);
  EXPECT_EQ(actions.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    EachKeyword, MacroKeywords,
    testing::Values(
        KeywordCase{"'mycall'", "W1AW", false, {}},
        KeywordCase{"%m", "W1AW", false, {}},
        KeywordCase{"'theircall'", "K6XYZ", false, {}},
        KeywordCase{"%c", "K6XYZ", false, {}},
        KeywordCase{"'theirname'", "BOB", false, {}},
        KeywordCase{"%n", "BOB", false, {}},
        KeywordCase{"%r", "579", false, {}},
        KeywordCase{"'rsts'", "579", false, {}},
        KeywordCase{"%s", "559", false, {}},
        KeywordCase{"'rstr'", "559", false, {}},
        KeywordCase{"a+b+", "ab", false, {}},
        KeywordCase{"'start'CQ", "CQ", true, {}},
        KeywordCase{"\\CQ", "CQ", true, {}},
        KeywordCase{"'stop'", "\\", false, {}},
        KeywordCase{"%E", "\\", false, {}},
        KeywordCase{"de 'cwid'k", "de k", false, {}},
        KeywordCase{"%l", "", false, {"log"}},
        KeywordCase{"'logclr'", "", false, {"log"}},
        KeywordCase{"%g", "", false, {"log"}},
        KeywordCase{"'log'", "", false, {"log"}},
        KeywordCase{"%a", "", false, {"clear"}},
        KeywordCase{"'clr'", "", false, {"clear"}},
        // Every occurrence goes, each action still runs once.
        KeywordCase{"'mycall' %m 'mycall'", "W1AW W1AW W1AW", false, {}},
        KeywordCase{"'start'a'start'", "a", true, {}},
        KeywordCase{"%a%a'clr''clr'", "", false, {"clear"}},
        // Matching is exact and case-sensitive.
        KeywordCase{"'MYCALL' %M 'Start'", "'MYCALL' %M 'Start'", false, {}},
        // Only a leading backslash starts, and only that one character goes.
        KeywordCase{"\\\\CQ\\", "\\CQ\\", true, {}},
        KeywordCase{"CQ\\", "CQ\\", false, {}},
        // 'start' goes before the leading backslash is looked at.
        KeywordCase{"'start'\\CQ", "CQ", true, {}},
        // Sign-off: the call is substituted before the fields are cleared.
        KeywordCase{"73 'theircall' de 'mycall' 'logclr' 'stop'", "73 K6XYZ de W1AW  \\", false, {"log"}},
        KeywordCase{"\\ %c de %m ur RST %r - Tnx kkk \\", " K6XYZ de W1AW ur RST 579 - Tnx kkk \\", true, {}},
        // Log and clear run in the keyword order: log first, then clear.
        KeywordCase{"%a%g", "", false, {"log", "clear"}}));

// Each log keyword, alone or with others, logs the contact once.
class OneRecordPerMacro : public testing::TestWithParam<const char*> {};

TEST_P(OneRecordPerMacro, LogsOnce) {
  RecordingActions actions;
  ExpandMacro(GetParam(), kTexts, actions);
  EXPECT_EQ(actions.calls, std::vector<std::string>{"log"});
}

INSTANTIATE_TEST_SUITE_P(LogKeywords, OneRecordPerMacro,
                         testing::Values("'log' %l", "%l%l", "'log''log'", "'logclr' %g", "%l 'logclr' %g 'log'",
                                         "'log'%g"));

TEST(MacroExpansion, DefaultMacroZeroSendsTheirCallMyCallAndStops) {
  StationSettings settings;
  settings.ApplyDefaults();
  ASSERT_EQ(settings.macroTexts[0], "'start''theircall' de 'mycall''stop'");
  RecordingActions actions;
  const auto result = ExpandMacro(settings.macroTexts[0], kTexts, actions);
  EXPECT_EQ(result.text, "K6XYZ de W1AW\\");
  EXPECT_TRUE(result.startRequest);
  EXPECT_TRUE(actions.calls.empty());
}

TEST(MacroExpansion, EmptyFieldsAreReplacedByNothing) {
  RecordingActions actions;
  const auto result = ExpandMacro("'theircall' de 'mycall' %n.", QsoTexts{}, actions);
  EXPECT_EQ(result.text, " de  .");
}

TEST(MacroExpansion, SubstitutedTextIsNotAFormat) {
  RecordingActions actions;
  const QsoTexts texts{"%s%n%d", "%x", "", "", ""};
  const auto result = ExpandMacro("%%d %c 100% 'mycall'", texts, actions);
  EXPECT_EQ(result.text, "%%d %x 100% %s%n%d");
}

TEST(MacroExpansion, APlusTypedInTheMacroIsNeverSentOneInAFieldIs) {
  RecordingActions actions;
  const QsoTexts texts{"W1AW", "", "", "5+9", ""};
  EXPECT_EQ(ExpandMacro("+%r+", texts, actions).text, "5+9");
}

// Text that came off the air or was typed into a field never acts: every
// keyword and an include name in the fields go out as they stand.
TEST(MacroExpansion, FieldTextsHoldingKeywordsAndIncludesAreSentAsTheyStand) {
  const std::string everything =
      "'mycall'%m'theircall'%c'theirname'%n%r'rsts'%s'rstr''start''stop'%E'cwid'%l'logclr'%g'log'%a'clr'<rig.txt>";
  const QsoTexts texts{"W1AW", "\\" + everything, "%log", everything, "<rig.txt>"};
  struct Case {
    const char* macro;
    std::string expected;
  };
  const Case cases[] = {
      {"'theircall'", "\\" + everything},
      {"%n", "%log"},
      {"%c de %m %r", "\\" + everything + " de W1AW " + everything},
      {"'rstr' <'rstr'>", "<rig.txt> <<rig.txt>>"},
      {"'theirname'g", "%logg"},
  };
  for (const Case& c : cases) {
    RecordingActions actions;
    actions.files["rig.txt"] = IncludeFile{IncludeStatus::kRead, "IC-7300"};
    const auto result = ExpandMacro(c.macro, texts, actions);
    EXPECT_EQ(result.text, c.expected) << c.macro;
    EXPECT_FALSE(result.startRequest) << c.macro;
    EXPECT_TRUE(actions.calls.empty()) << c.macro << ": " << (actions.calls.empty() ? "" : actions.calls.front());
  }
}

// Keywords still act where the stored text has them, next to a field that holds them too.
TEST(MacroExpansion, StoredKeywordsBesideSubstitutedOnesStillAct) {
  RecordingActions actions;
  actions.files["rig.txt"] = IncludeFile{IncludeStatus::kRead, "IC-7300"};
  const QsoTexts texts{"W1AW", "%g", "<rig.txt>", "'clr'", ""};
  const auto result = ExpandMacro("\\%c %n %r <rig.txt>'log''clr''stop'", texts, actions);
  EXPECT_EQ(result.text, "%g <rig.txt> 'clr' IC-7300\\");
  EXPECT_TRUE(result.startRequest);
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"log", "clear", "read rig.txt"}));
}

// Several log and clear keywords in one macro: each action once, every
// keyword gone from what is sent, and no clear after a log that failed.
struct SignOffCase {
  const char* macro;
  bool logs;
  const char* expected;
  std::vector<std::string> calls;
};

class SignOffKeywords : public testing::TestWithParam<SignOffCase> {};

TEST_P(SignOffKeywords, ActOnceAndLeaveNothingOfThemInTheText) {
  const SignOffCase& c = GetParam();
  RecordingActions actions;
  actions.logs = c.logs;
  const auto result = ExpandMacro(c.macro, kTexts, actions);
  EXPECT_EQ(result.text, c.expected);
  EXPECT_EQ(actions.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    TwoAndThreeKeywords, SignOffKeywords,
    testing::Values(
        SignOffCase{"73 %c 'log' %g k", true, "73 K6XYZ   k", {"log"}},
        SignOffCase{"a%lb'logclr'c", true, "abc", {"log"}},
        SignOffCase{"%g'log'%l tu", true, " tu", {"log"}},
        SignOffCase{"x'clr'y%az", true, "xyz", {"clear"}},
        SignOffCase{"%a 'clr' %a end", true, "   end", {"clear"}},
        SignOffCase{"tu %g %a 'stop'", true, "tu   \\", {"log", "clear"}},
        SignOffCase{"'log' 'clr'", true, " ", {"log", "clear"}},
        SignOffCase{"'logclr'%g%a'clr'", true, "", {"log", "clear"}},
        SignOffCase{"%l'log'%g 'clr'%a", true, " ", {"log", "clear"}},
        // DXbase absent or hung: the fields stay for another try.
        SignOffCase{"tu %g %a 'stop'", false, "tu   \\", {"log"}},
        SignOffCase{"'log' 'clr'", false, " ", {"log"}},
        SignOffCase{"%l'log'%g 'clr'%a", false, " ", {"log"}},
        SignOffCase{"'logclr'", false, "", {"log"}},
        // With no log keyword a clear keyword clears as always.
        SignOffCase{"'clr'", false, "", {"clear"}}));

struct IncludeCase {
  const char* macro;
  std::map<std::string, IncludeFile> files;
  const char* expected;
  std::vector<std::string> calls;
};

class MacroIncludes : public testing::TestWithParam<IncludeCase> {};

TEST_P(MacroIncludes, IncludeAsListed) {
  const IncludeCase& c = GetParam();
  RecordingActions actions;
  actions.files = c.files;
  const auto result = ExpandMacro(c.macro, kTexts, actions);
  EXPECT_EQ(result.text, c.expected);
  EXPECT_EQ(actions.calls, c.calls);
}

const IncludeFile kRig{IncludeStatus::kRead, "IC-7300"};

INSTANTIATE_TEST_SUITE_P(
    FileInclude, MacroIncludes,
    testing::Values(
        IncludeCase{"My station  setup is <brag.txt> ", {{"brag.txt", {IncludeStatus::kRead, "100 W"}}},
                    "My station  setup is 100 W ", {"read brag.txt"}},
        // The name outside the brackets stays.
        IncludeCase{"My rig: <rig>", {{"rig", kRig}}, "My rig: IC-7300", {"read rig"}},
        IncludeCase{"rig <rig> rig<rig>", {{"rig", kRig}}, "rig IC-7300 rigIC-7300", {"read rig"}},
        // Only the first file is read; the second stays as typed.
        IncludeCase{"<rig> and <ant.txt>", {{"rig", kRig}, {"ant.txt", {IncludeStatus::kRead, "dipole"}}},
                    "IC-7300 and <ant.txt>", {"read rig"}},
        IncludeCase{"a <missing.txt> b", {}, "a  b", {"read missing.txt", "message missing.txt-- Can't be opened"}},
        IncludeCase{"<big.txt>", {{"big.txt", {IncludeStatus::kTooLong, ""}}}, "",
                    {"read big.txt", "message big.txt-- Is too long\nLimit is 2K Bytes."}},
        IncludeCase{"x<short.txt>", {{"short.txt", {IncludeStatus::kShortRead, ""}}}, "x",
                    {"read short.txt", "message short.txt-- Can't be read"}},
        // An empty name is looked up like any other and fails.
        IncludeCase{"CQ <> de", {}, "CQ  de", {"read ", "message -- Can't be opened"}},
        // A failure takes every "<>" with it.
        IncludeCase{"<> <x> <>", {}, " <x> ", {"read ", "message -- Can't be opened"}},
        // Keywords inside the included text are not expanded, and "+" in it is sent.
        IncludeCase{"<k>'mycall'", {{"k", {IncludeStatus::kRead, "'mycall' +%c"}}}, "'mycall' +%cW1AW", {"read k"}},
        // A name that a field filled in is no include name: it is sent as it stands.
        IncludeCase{"<'theircall'>", {{"K6XYZ", {IncludeStatus::kRead, "found"}}}, "<K6XYZ>", {}},
        IncludeCase{"<a'theircall'> <rig>", {{"rig", kRig}}, "<aK6XYZ> <rig>", {}},
        IncludeCase{"no brackets > here <", {}, "no brackets > here <", {}},
        IncludeCase{"> first <then>", {{"then", {IncludeStatus::kRead, "T"}}}, "> first T", {"read then"}}));

TEST(MacroExpansion, IncludeComesAfterTheActions) {
  RecordingActions actions;
  ExpandMacro("<none> 'log' %a", kTexts, actions);
  EXPECT_EQ(actions.calls,
            (std::vector<std::string>{"log", "clear", "read none", "message none-- Can't be opened"}));
}

TEST(IncludeMessages, TextsPerStatus) {
  EXPECT_EQ(macro::IncludeMessage("a.txt", IncludeStatus::kCantOpen), "a.txt-- Can't be opened");
  EXPECT_EQ(macro::IncludeMessage("a.txt", IncludeStatus::kTooLong), "a.txt-- Is too long\nLimit is 2K Bytes.");
  EXPECT_EQ(macro::IncludeMessage("a.txt", IncludeStatus::kShortRead), "a.txt-- Can't be read");
  EXPECT_EQ(macro::IncludeMessage("a.txt", IncludeStatus::kRead), "");
}

// The real reader, on files in a scratch folder that is the current directory.
class IncludeFileReading : public testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_folder = std::filesystem::temp_directory_path() /
               ("korven-include-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_folder);
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
  }
  void TearDown() override {
    std::filesystem::current_path(m_previous);
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  static void Put(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
  }

  std::filesystem::path m_folder;
  std::filesystem::path m_previous;
};

TEST_F(IncludeFileReading, LimitIsTwoThousandBytes) {
  const std::string exact(2000, 'a');
  Put("exact.txt", exact);
  Put("over.txt", std::string(2001, 'b'));
  Put("empty.txt", "");

  const IncludeFile atLimit = macro::ReadIncludeFile("exact.txt");
  EXPECT_EQ(atLimit.status, IncludeStatus::kRead);
  EXPECT_EQ(atLimit.content, exact);
  const IncludeFile overLimit = macro::ReadIncludeFile("over.txt");
  EXPECT_EQ(overLimit.status, IncludeStatus::kTooLong);
  EXPECT_EQ(overLimit.content, "");
  const IncludeFile empty = macro::ReadIncludeFile("empty.txt");
  EXPECT_EQ(empty.status, IncludeStatus::kRead);
  EXPECT_EQ(empty.content, "");
  EXPECT_EQ(macro::ReadIncludeFile("absent.txt").status, IncludeStatus::kCantOpen);
  EXPECT_EQ(macro::ReadIncludeFile("").status, IncludeStatus::kCantOpen);
}

TEST_F(IncludeFileReading, ContentEndsAtTheFirstZeroByte) {
  Put("zero.txt", std::string("73 de\r\nW1AW\0tail", 16));
  const IncludeFile file = macro::ReadIncludeFile("zero.txt");
  EXPECT_EQ(file.status, IncludeStatus::kRead);
  EXPECT_EQ(file.content, "73 de\r\nW1AW");
}

// The expansion with the program's own reader.
class FileActions : public macro::MacroActions {
 public:
  bool LogQso() override { return true; }
  void ClearQsoInfo() override {}
  IncludeFile ReadInclude(const std::string& name) override { return macro::ReadIncludeFile(name); }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

TEST_F(IncludeFileReading, MacroIncludesFilesAtAndOverTheLimit) {
  Put("exact.txt", std::string(2000, 'a'));
  Put("over.txt", std::string(2001, 'b'));
  FileActions actions;
  EXPECT_EQ(ExpandMacro("[<exact.txt>]", kTexts, actions).text, "[" + std::string(2000, 'a') + "]");
  EXPECT_TRUE(actions.messages.empty());
  EXPECT_EQ(ExpandMacro("[<over.txt>]", kTexts, actions).text, "[]");
  EXPECT_EQ(ExpandMacro("[<gone.txt>]", kTexts, actions).text, "[]");
  EXPECT_EQ(actions.messages, (std::vector<std::string>{"over.txt-- Is too long\nLimit is 2K Bytes.",
                                                        "gone.txt-- Can't be opened"}));
}

TEST(MacroExpansion, AMacroSendsTheOwnCallWithEitherKeyword) {
  const struct {
    const char* macro;
    bool sendsOwnCall;
  } cases[] = {{"'start'CQ CQ de 'mycall' k'stop'", true}, {"\\ %c de %m k \\", true},
               {"'theircall' de me k", false},        {"'MYCALL' %M", false},
               {"'mycal'", false},                    {"", false}};
  for (const auto& c : cases) EXPECT_EQ(macro::SendsOwnCall(c.macro), c.sendsOwnCall) << c.macro;
}

}  // namespace

namespace {

// A contest's serial number: taken once a macro with 'nr' expands, before it logs.
class SerialActions : public RecordingActions {
 public:
  std::optional<std::string> SerialNumber() override {
    calls.push_back("serial");
    return serial;
  }
  std::optional<std::string> serial = std::string("012");
};

TEST(MacroSerialNumber, NrIsTheContactsNumberTakenBeforeTheLog) {
  const struct {
    const char* macro;
    std::optional<std::string> serial;
    const char* expected;
    std::vector<std::string> calls;
  } cases[] = {
      {"'theircall' 599 'nr' 'nr'", "012", "K6XYZ 599 012 012", {"serial"}},
      {"'nr' 'logclr'", "045", "045 ", {"serial", "log"}},
      {"599 'nr'", "10000", "599 10000", {"serial"}},
      {"'theircall' 599", "012", "K6XYZ 599", {}},  // no 'nr': no number is taken
      {"599 'nr'", std::nullopt, "599 'nr'", {"serial"}},  // no contest: the text stays
  };
  for (const auto& c : cases) {
    SerialActions actions;
    actions.serial = c.serial;
    EXPECT_EQ(ExpandMacro(c.macro, kTexts, actions).text, c.expected) << c.macro;
    EXPECT_EQ(actions.calls, c.calls) << c.macro;
  }
}

TEST(MacroSerialNumber, NrFromAFieldIsText) {
  SerialActions actions;
  const QsoTexts texts{"W1AW", "'nr'", "BOB", "579", "559"};
  EXPECT_EQ(ExpandMacro("'theircall' 599", texts, actions).text, "'nr' 599");
  EXPECT_TRUE(actions.calls.empty());
}

}  // namespace
