// The worked-before loader's thread: a load is handed over once, a newer
// start cancels an older load, and destruction waits for what runs. Built
// under ThreadSanitizer too (scripts/test.sh).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <string>

#include "logbook/worked_before_loader.h"
#include "native/support/scratch_files.h"

namespace {

using logbook::AdifFileStatus;
using logbook::WorkedBeforeLoad;
using logbook::WorkedBeforeLoader;
using logbook::WorkedBeforeSource;

const std::int64_t kNow = logbook::UtcSeconds({2026, 11, 3, 12, 0, 0});

std::string Log(const std::string& prefix, int contacts) {
  std::string log = "Test log\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n";
  for (int i = 0; i < contacts; ++i) {
    const std::string call = prefix + std::to_string(i);
    log += "<CALL:" + std::to_string(call.size()) + ">" + call +
           " <QSO_DATE:8>20261103 <TIME_ON:4>1000 <BAND:3>20m <NAME:4>Mary <EOR>\r\n";
  }
  return log;
}

// Counts the ready calls and lets the test wait for them, as the program's
// posted message does.
class LoaderTest : public testing::Test {
 protected:
  void Ready() {
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_readyCalls;
    m_changed.notify_all();
  }
  bool WaitForReady(int calls) {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_readyCalls >= calls; });
  }
  int ReadyCalls() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_readyCalls;
  }
  std::string Put(const std::string& name, const std::string& bytes) {
    const std::string path = m_folder.File(name);
    nativetest::PutFile(path, bytes);
    return path;
  }

  nativetest::ScratchFolder m_folder{"worked-before-loader"};
  std::mutex m_lock;
  std::condition_variable m_changed;
  int m_readyCalls = 0;
};

TEST_F(LoaderTest, ALoadIsHandedOverOnce) {
  const std::string journal = Put("KORVEN.adi", Log("K", 300));
  const std::string second = Put("dxbase.adi", Log("W", 200) + "<CALL:4>N1XY <QSO_DATE:8>20261103 <EOR><CALL:9>CUT");
  WorkedBeforeLoader loader([this] { Ready(); });
  EXPECT_FALSE(loader.Take());
  loader.Start({{journal, UINT64_MAX, true}, {second}});
  ASSERT_TRUE(WaitForReady(1));
  std::optional<WorkedBeforeLoad> load = loader.Take();
  ASSERT_TRUE(load);
  EXPECT_FALSE(loader.Take());
  EXPECT_EQ(load->index->Contacts(), 501u);
  EXPECT_TRUE(load->index->Look("K299/P", "14085", kNow).dupe);
  EXPECT_TRUE(load->index->Look("W199", "", kNow).dupe);
  ASSERT_EQ(load->sources.size(), 2u);
  EXPECT_EQ(load->sources[0].status, AdifFileStatus::kRead);
  EXPECT_EQ(load->sources[0].records, 300u);
  EXPECT_EQ(load->sources[1].records, 201u);
  EXPECT_EQ(load->sources[1].damaged, 1u);
  EXPECT_FALSE(load->sources[1].Unreadable());
  EXPECT_EQ(ReadyCalls(), 1);
}

TEST_F(LoaderTest, AMissingJournalIsEmptyAMissingSecondFileIsReported) {
  WorkedBeforeLoader loader([this] { Ready(); });
  loader.Start({{m_folder.File("KORVEN.adi"), UINT64_MAX, true}, {m_folder.File("gone.adi")}});
  ASSERT_TRUE(WaitForReady(1));
  const std::optional<WorkedBeforeLoad> load = loader.Take();
  ASSERT_TRUE(load);
  EXPECT_EQ(load->index->Contacts(), 0u);
  ASSERT_EQ(load->sources.size(), 2u);
  EXPECT_EQ(load->sources[0].status, AdifFileStatus::kMissing);
  EXPECT_FALSE(load->sources[0].Unreadable());
  EXPECT_EQ(load->sources[1].status, AdifFileStatus::kMissing);
  EXPECT_TRUE(load->sources[1].Unreadable());
}

TEST_F(LoaderTest, TheJournalIsReadAsFarAsItReachedAtTheStart) {
  const std::string journal = Put("KORVEN.adi", Log("K", 10));
  const std::optional<std::uint64_t> size = logbook::FileSizeNow(journal);
  ASSERT_TRUE(size);
  nativetest::PutFile(journal, Log("K", 10) + "<CALL:4>W1AW <QSO_DATE:8>20261103 <EOR>\r\n");
  WorkedBeforeLoader loader([this] { Ready(); });
  loader.Start({{journal, *size, true}});
  ASSERT_TRUE(WaitForReady(1));
  const std::optional<WorkedBeforeLoad> load = loader.Take();
  ASSERT_TRUE(load);
  EXPECT_EQ(load->index->Contacts(), 10u);
  EXPECT_FALSE(load->index->Look("W1AW", "", kNow).dupe);
  EXPECT_EQ(logbook::FileSizeNow(m_folder.File("none.adi")), std::nullopt);
}

TEST_F(LoaderTest, ANewerStartWins) {
  const std::string big = Put("big.adi", Log("K", 50000));
  const std::string small = Put("small.adi", Log("W", 3));
  WorkedBeforeLoader loader([this] { Ready(); });
  loader.Start({{big}});
  loader.Start({{small}});
  ASSERT_TRUE(WaitForReady(1));
  const std::optional<WorkedBeforeLoad> load = loader.Take();
  ASSERT_TRUE(load);
  EXPECT_EQ(load->index->Contacts(), 3u);
  EXPECT_EQ(load->sources.at(0).path, small);
  // Restarts in a row, each taken or not: only the last one's load comes out.
  for (int i = 0; i < 20; ++i) {
    loader.Start({{i % 2 ? small : big}});
    if (i % 3 == 0) loader.Take();
  }
  const std::string other = Put("other.adi", Log("N", 3));
  loader.Start({{small}, {other}});
  std::optional<WorkedBeforeLoad> last;
  ASSERT_TRUE(WaitForReady(2));
  for (int tries = 0; tries < 3000 && !(last && last->sources.size() == 2); ++tries) {
    if (auto taken = loader.Take()) last = std::move(taken);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(last);
  EXPECT_EQ(last->sources.size(), 2u);
  EXPECT_EQ(last->index->Contacts(), 6u);
}

TEST_F(LoaderTest, DestructionCancelsWhatRuns) {
  const std::string big = Put("big.adi", Log("K", 50000));
  const auto started = std::chrono::steady_clock::now();
  {
    WorkedBeforeLoader loader([this] { Ready(); });
    loader.Start({{big}, {big}, {big}, {big}});
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(LoaderTest, BuildingOnTheCallingThread) {
  const std::string log = Put("log.adi", Log("K", 5));
  const logbook::WorkedBeforeLoad load = logbook::BuildWorkedBeforeIndex({{log}, {m_folder.File("none.adi")}});
  EXPECT_FALSE(load.cancelled);
  EXPECT_EQ(load.index->Contacts(), 5u);
  ASSERT_EQ(load.sources.size(), 2u);
  EXPECT_TRUE(load.sources[1].Unreadable());
  const std::atomic<bool> cancel{true};
  EXPECT_TRUE(logbook::BuildWorkedBeforeIndex({{log}}, &cancel).cancelled);
}

}  // namespace
