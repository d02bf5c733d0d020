#include "engine_frame_fixture.h"

#include <sstream>

#include "engine/engine_link.h"
#include "support/child_process.h"
#include "support/message_pump.h"

namespace enginetest {

namespace {
constexpr char kEngineClass[] = "TMmttyWd";
constexpr char kLog[] = "mmtty-standin.log";
constexpr char kOptions[] = "mmtty-standin-options.txt";
// A code the engine does not know: logged like any other, it marks how far the log goes.
constexpr WPARAM kMarkerCode = 99;
constexpr DWORD kRestartTimeoutMs = 8000;

BOOL CALLBACK CountEngine(HWND window, LPARAM count) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == kEngineClass) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

BOOL CALLBACK CloseEngine(HWND window, LPARAM) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == kEngineClass) PostMessageA(window, WM_CLOSE, 0, 0);
  return TRUE;
}
}  // namespace

int EngineWindowCount() {
  int count = 0;
  EnumWindows(CountEngine, reinterpret_cast<LPARAM>(&count));
  return count;
}

void EngineFrameTest::SetUp() {
  m_folder.MakeCurrent();
  ASSERT_TRUE(testsupport::CopyProgram("mmtty_standin.exe", m_folder.Path(), "MMTTY.EXE"));
}

void EngineFrameTest::TearDown() {
  DeleteFileA(m_folder.File(kOptions).c_str());
  if (m_app.m_pMainWnd) DestroyWindow(m_app.m_pMainWnd->m_hWnd);
  CloseEngines();
  testsupport::PumpFor(20);
}

void EngineFrameTest::Start(const std::string& viewMode, const char* ini) {
  StationSettings settings;
  settings.ApplyDefaults();
  settings.engineViewMode = viewMode;
  ASSERT_TRUE(settings.Write(m_folder.File("Settings.dat")));
  if (ini) testsupport::WriteWholeFile(m_folder.File("Mmtty.ini"), ini);
  m_app.m_exeName = "KorvenEngineProcessTest";
  m_app.m_nCmdShow = SW_SHOWNORMAL;
  m_app.RegisterDocTemplate();
  ASSERT_TRUE(m_app.OnFileNew());
  m_frame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
  ASSERT_NE(m_frame, nullptr);
  m_doc = static_cast<CTesselDoc*>(m_frame->GetActiveDocument());
  ASSERT_NE(m_doc, nullptr);
}

void EngineFrameTest::SetEngineOptions(const std::string& options) {
  testsupport::WriteWholeFile(m_folder.File(kOptions), options);
}

std::vector<std::string> EngineFrameTest::RawLog() const {
  std::istringstream in(testsupport::ReadWholeFile(m_folder.File(kLog)));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool EngineFrameTest::WaitForLogLine(const std::string& line, DWORD timeoutMs) {
  return testsupport::PumpUntil(
      [&] {
        for (const std::string& logged : RawLog()) {
          if (logged == line) return true;
        }
        return false;
      },
      timeoutMs);
}

std::vector<std::string> EngineFrameTest::SettledLog() {
  testsupport::PumpFor(0);
  // While the program runs, a restart may still be under way (the old engine
  // gone, the new one not yet up, slow on a loaded machine): the log settles
  // once an engine runs again.
  if (m_app.m_pMainWnd)
    testsupport::PumpUntil([] { return FindWindowA(kEngineClass, nullptr) != nullptr; }, kRestartTimeoutMs);
  // Posts from this thread reach the engine in order: once the marker is
  // logged, so is everything the main window posted before it.
  if (HWND engine = FindWindowA(kEngineClass, nullptr)) {
    const int marker = ++m_marker;
    PostMessageA(engine, EngineLink::Message(), kMarkerCode, marker);
    EXPECT_TRUE(WaitForLogLine("code 99 value " + std::to_string(marker)));
  }
  std::vector<std::string> lines;
  for (const std::string& line : RawLog()) {
    // Left out: handshake answers, markers, and one engine hearing another announce itself.
    if (line.rfind("code 0 ", 0) == 0 || line.rfind("code 99 ", 0) == 0 || line.rfind("code 32768 ", 0) == 0) {
      continue;
    }
    lines.push_back(line);
  }
  return lines;
}

void EngineFrameTest::ClearLog() {
  DeleteFileA(m_folder.File(kLog).c_str());
}

void EngineFrameTest::CloseEngines() {
  EnumWindows(CloseEngine, 0);
  testsupport::PumpUntil([] { return EngineWindowCount() == 0; }, 15000);
}

}  // namespace enginetest
