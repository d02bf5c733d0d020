/*
 * Backs the signal thread tests with windows that record what is posted to them and a document
 * wired to those windows. The thread's posts reach Proc only while the test's thread pumps
 * messages, so counts stand still between pumps. Proc stores ids and wParams at matching indexes,
 * which the query methods rely on. Operator messages go into m_shown together with the id of the
 * thread that delivered them.
 */
#include "signal_thread_fixture.h"

#include <algorithm>

#include "document/document_lock.h"

namespace psk_test {

namespace {
constexpr char kStandInClass[] = "KorvenPaneStandIn";
}

PaneStandIn::PaneStandIn() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &Proc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kStandInClass;
  RegisterClassA(&windowClass);
  m_window = CreateWindowExA(0, kStandInClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
  // Messages sent during creation arrive before this pointer is set, so Proc must accept a null
  // self.
  SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

PaneStandIn::~PaneStandIn() { DestroyWindow(m_window); }

int PaneStandIn::Count(UINT message) const {
  return static_cast<int>(std::count(m_messages.begin(), m_messages.end(), message));
}

std::string PaneStandIn::Characters(UINT message) const {
  std::string text;
  for (size_t i = 0; i < m_messages.size(); ++i) {
    if (m_messages[i] == message) text.push_back(static_cast<char>(m_parameters[i]));
  }
  return text;
}

long long PaneStandIn::LastOf(UINT message) const {
  for (size_t i = m_messages.size(); i-- > 0;) {
    if (m_messages[i] == message) return static_cast<long long>(m_parameters[i]);
  }
  return -1;
}

LRESULT CALLBACK PaneStandIn::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<PaneStandIn*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Ids below WM_USER are the system's own; 2025 lies above 1024 and is kept.
  if (self && message >= WM_USER) {
    self->m_messages.push_back(message);
    self->m_parameters.push_back(wParam);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void SignalThreadTest::SetUp() {
  m_folder.MakeCurrent();
  m_doc = std::make_unique<CTesselDoc>();
  ASSERT_TRUE(m_doc->OnNewDocument());
  m_doc->m_hRcvWnd = m_rcv.Window();
  m_doc->m_hXmitWnd = m_xmit.Window();
  m_doc->m_displayBusy = 1;  // no display thread takes samples
  m_thread.SetMessageShower([this](const std::string& text, UINT style) {
    m_shown.push_back({text, style, GetCurrentThreadId()});
  });
}

void SignalThreadTest::TearDown() { m_thread.Stop(); }

int SignalThreadTest::DemoMode() {
  DocumentLock lock(*m_doc);
  return m_doc->m_pSettings->demoMode;
}

}  // namespace psk_test
