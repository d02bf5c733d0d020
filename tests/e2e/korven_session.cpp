#include "korven_session.h"

#include "document/station_settings.h"

#include <sstream>

#include "support/message_pump.h"

namespace e2e {

namespace {
constexpr char kKorvenProgram[] = "KORVEN.EXE";
constexpr char kEngineBuiltName[] = "mmtty_standin.exe";
constexpr char kAnswerPrefix[] = "code 0 value ";

struct ChildSearch {
  int id;
  HWND found;
};

struct ClassedChildSearch {
  int id;
  std::string className;
  HWND found;
};

BOOL CALLBACK MatchClassedChild(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ClassedChildSearch*>(param);
  char name[64] = {};
  GetClassNameA(child, name, sizeof name);
  if (GetDlgCtrlID(child) != search->id || lstrcmpiA(name, search->className.c_str()) != 0) return TRUE;
  search->found = child;
  return FALSE;
}

BOOL CALLBACK MatchChild(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  if (GetDlgCtrlID(child) != search->id) return TRUE;
  search->found = child;
  return FALSE;
}
}  // namespace

HWND FindChildById(HWND parent, int controlId) {
  ChildSearch search{controlId, nullptr};
  EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

KorvenSession::KorvenSession(const std::string& engineScript) {
  testsupport::CopyProgram(kKorvenProgram, m_folder.Path(), kKorvenProgram);
  testsupport::CopyProgram(kEngineBuiltName, m_folder.Path(), "MMTTY.EXE");
  if (!engineScript.empty()) testsupport::WriteWholeFile(m_folder.File(kEngineScript), engineScript);
}

bool KorvenSession::WriteCallSign(const std::string& callSign) const {
  StationSettings settings;
  settings.ApplyDefaults();
  settings.callSign = callSign;
  return settings.Write(m_folder.File("Settings.dat"));
}

KorvenSession::~KorvenSession() {
  if (m_process && m_process->Running()) Close();
  // Any engine still running in this folder goes too.
  if (HWND engine = FindWindowA("TMmttyWd", nullptr)) {
    PostMessageA(engine, WM_CLOSE, 0, 0);
    testsupport::PumpUntil([] { return FindWindowA("TMmttyWd", nullptr) == nullptr; }, 5000);
  }
}

bool KorvenSession::Start() {
  m_process = std::make_unique<testsupport::ChildProcess>(m_folder.File(kKorvenProgram), m_folder.Path());
  if (!m_process->Started()) return false;
  std::string answer;
  testsupport::PumpUntil(
      [&] {
        for (const std::string& line : EngineLog()) {
          if (line.rfind(kAnswerPrefix, 0) == 0) answer = line;
        }
        return !answer.empty();
      },
      20000);
  if (answer.empty()) return false;
  const long long value = std::stoll(answer.substr(sizeof kAnswerPrefix - 1));
  m_mainWindow = reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<int>(value)));
  return IsWindow(m_mainWindow) != 0;
}

std::unique_ptr<testsupport::ChildProcess> KorvenSession::StartAnotherCopy() const {
  return std::make_unique<testsupport::ChildProcess>(m_folder.File(kKorvenProgram), m_folder.Path());
}

std::vector<std::string> KorvenSession::EngineLog() const {
  std::istringstream in(testsupport::ReadWholeFile(m_folder.File(kEngineLog)));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool KorvenSession::WaitForEngineLogLine(const std::string& line, DWORD timeoutMs) const {
  return testsupport::PumpUntil(
      [&] {
        for (const std::string& logged : EngineLog()) {
          if (logged == line) return true;
        }
        return false;
      },
      timeoutMs);
}

HWND FindChildByIdAndClass(HWND parent, int controlId, const std::string& className) {
  ClassedChildSearch search{controlId, className, nullptr};
  EnumChildWindows(parent, MatchClassedChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string WindowText(HWND control) {
  if (!control) return std::string();
  const LRESULT length = SendMessageA(control, WM_GETTEXTLENGTH, 0, 0);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

std::string KorvenSession::ControlText(int controlId) const {
  return WindowText(FindChildById(m_mainWindow, controlId));
}

bool KorvenSession::WaitForControlText(int controlId, const std::string& text, DWORD timeoutMs) const {
  return testsupport::PumpUntil([&] { return ControlText(controlId) == text; }, timeoutMs);
}

long KorvenSession::Close() {
  PostMessageA(m_mainWindow, WM_CLOSE, 0, 0);
  return m_process->WaitForExit(20000);
}

}  // namespace e2e
