// The check-partial loader's thread: a list is handed over once, a newer
// start or a cancel drops an older read, and destruction waits for what
// runs. Built under ThreadSanitizer too (scripts/test.sh).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "logbook/check_partial_loader.h"
#include "native/support/scratch_files.h"

namespace {

using logbook::CheckPartialFileStatus;
using logbook::CheckPartialList;
using logbook::CheckPartialLoader;

std::string List(const std::string& prefix, int calls) {
  std::string list = "# generated\r\n";
  for (int i = 0; i < calls; ++i) list += prefix + std::to_string(i) + "\r\n";
  return list;
}

class CheckPartialLoaderTest : public testing::Test {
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

  nativetest::ScratchFolder m_folder{"check-partial-loader"};
  std::mutex m_lock;
  std::condition_variable m_changed;
  int m_readyCalls = 0;
};

TEST_F(CheckPartialLoaderTest, AListIsHandedOverOnce) {
  const std::string path = Put("MASTER.SCP", List("K1", 300));
  CheckPartialLoader loader([this] { Ready(); });
  EXPECT_FALSE(loader.Take());
  loader.Start(path);
  ASSERT_TRUE(WaitForReady(1));
  std::optional<CheckPartialList> list = loader.Take();
  ASSERT_TRUE(list);
  EXPECT_FALSE(loader.Take());
  EXPECT_EQ(list->status, CheckPartialFileStatus::kRead);
  EXPECT_EQ(list->path, path);
  EXPECT_EQ(list->calls.Size(), 300u);
  EXPECT_TRUE(list->calls.Contains("K1299"));
  EXPECT_EQ(ReadyCalls(), 1);
}

TEST_F(CheckPartialLoaderTest, AFileThatCannotBeReadIsHandedOverAsUnreadable) {
  CheckPartialLoader loader([this] { Ready(); });
  loader.Start(m_folder.File("gone.scp"));
  ASSERT_TRUE(WaitForReady(1));
  const std::optional<CheckPartialList> list = loader.Take();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, CheckPartialFileStatus::kUnreadable);
  EXPECT_TRUE(list->calls.Empty());
}

TEST_F(CheckPartialLoaderTest, ANewerStartWins) {
  const std::string big = Put("big.scp", List("K", 200000));
  const std::string small = Put("small.scp", List("W", 3));
  CheckPartialLoader loader([this] { Ready(); });
  loader.Start(big);
  loader.Start(small);
  ASSERT_TRUE(WaitForReady(1));
  const std::optional<CheckPartialList> list = loader.Take();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->path, small);
  EXPECT_EQ(list->calls.Size(), 3u);
}

TEST_F(CheckPartialLoaderTest, ACancelledReadIsNeverHandedOver) {
  const std::string first = Put("first.scp", List("W", 3));
  const std::string second = Put("other.scp", List("N", 5));
  CheckPartialLoader loader([this] { Ready(); });
  // However far the first read got before the cancel (it may even have said
  // it was ready), the list that comes out is the second start's.
  loader.Start(first);
  loader.Cancel();
  EXPECT_FALSE(loader.Take());
  const int readyBefore = ReadyCalls();
  loader.Start(second);
  ASSERT_TRUE(WaitForReady(readyBefore + 1));
  const std::optional<CheckPartialList> list = loader.Take();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->calls.Size(), 5u);
  EXPECT_EQ(ReadyCalls(), readyBefore + 1);
  loader.Cancel();
  EXPECT_FALSE(loader.Take());
}

TEST_F(CheckPartialLoaderTest, DestructionCancelsWhatRuns) {
  const std::string big = Put("big.scp", List("K", 200000));
  const auto started = std::chrono::steady_clock::now();
  {
    CheckPartialLoader loader([this] { Ready(); });
    loader.Start(big);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

}  // namespace
