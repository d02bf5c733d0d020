#include "panes_fixture.h"

#include <richedit.h>

#include "framework/doc_template.h"
#include "support/message_pump.h"

namespace panestest {
namespace {
// The engine's class, so the program trusts it as the engine.
constexpr char kCaptureClass[] = "TMmttyWd";
std::vector<EngineMessage> g_messages;

LRESULT CALLBACK CaptureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  static const UINT engineMessage = RegisterWindowMessageA("MMTTY");
  if (msg == engineMessage) {
    g_messages.push_back({static_cast<std::uint32_t>(wParam), static_cast<std::int32_t>(lParam)});
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}
}  // namespace

void EngineCapture::Create() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CaptureProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kCaptureClass;
  RegisterClassA(&wc);
  m_hwnd = CreateWindowExA(0, kCaptureClass, "", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  g_messages.clear();
}

EngineCapture::~EngineCapture() {
  if (m_hwnd) DestroyWindow(m_hwnd);
}

std::vector<EngineMessage> EngineCapture::Messages() const {
  return g_messages;
}

std::vector<std::int32_t> EngineCapture::SentCharacters() const {
  std::vector<std::int32_t> values;
  for (const EngineMessage& message : g_messages) {
    if (message.code == 4) values.push_back(message.value);
  }
  return values;
}

void EngineCapture::Forget() {
  g_messages.clear();
}

void PanesTest::SetUp() {
  Open();
  // Made after the main window's first activation, whose close routine would
  // otherwise close it as a running engine.
  m_engine.Create();
  ASSERT_NE(m_engine.Window(), nullptr);
  ASSERT_NE(m_doc->m_pRcvEdit, nullptr);
  ASSERT_NE(m_doc->m_pXmitEdit, nullptr);
  // From here on the engine's posts reach the capture window only.
  m_frame->Engine().OnEngineMessage(0x8000, reinterpret_cast<LPARAM>(m_engine.Window()), *m_frame);
  ASSERT_EQ(m_frame->Engine().EngineWindow(), m_engine.Window());
  Pump(50);
  m_engine.Forget();
}

void PanesTest::Pump(DWORD ms) {
  const ULONGLONG deadline = GetTickCount64() + ms;
  do {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!m_app.PreTranslateMessage(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  } while (GetTickCount64() < deadline);
}

void PanesTest::PressKey(HWND window, UINT message, UINT virtualKey) {
  const UINT scanCode = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
  LPARAM lParam = 1 | (static_cast<LPARAM>(scanCode) << 16);
  if (message == WM_KEYUP || message == WM_SYSKEYUP) lParam |= (1 << 30) | (1u << 31);
  PostMessageA(window, message, virtualKey, lParam);
  Pump();
}

void PanesTest::InsertAtEnd(HWND edit, const std::string& text) {
  const LRESULT length = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
  SendMessageA(edit, EM_SETSEL, length, length);
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string PanesTest::Text(HWND edit) {
  const LRESULT length = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(edit, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data(), static_cast<size_t>(copied));
}

CHARRANGE PanesTest::Selection(HWND edit) {
  CHARRANGE range{};
  SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

COLORREF PanesTest::ColourOf(HWND edit, LONG from, LONG to) {
  const CHARRANGE saved = Selection(edit);
  CHARRANGE range{from, to};
  SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMATA format{};
  format.cbSize = sizeof format;
  SendMessageA(edit, EM_GETCHARFORMAT, 1, reinterpret_cast<LPARAM>(&format));
  SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&saved));
  return format.crTextColor;
}

void PanesTest::AppendAll(const std::string& characters) { Receive().AppendAll(characters); }

void PanesTest::PostReceived(const std::string& characters) {
  for (const char character : characters) PostEngine(0x8003, static_cast<unsigned char>(character));
}

void PanesTest::PostEngine(std::uint32_t code, std::int32_t value) {
  static const UINT engineMessage = RegisterWindowMessageA("MMTTY");
  ASSERT_TRUE(PostMessageA(m_frame->m_hWnd, engineMessage, code, static_cast<LPARAM>(value)));
}

bool PanesTest::DispatchOneEngineMessage() {
  static const UINT engineMessage = RegisterWindowMessageA("MMTTY");
  MSG msg{};
  if (!PeekMessageA(&msg, m_frame->m_hWnd, engineMessage, engineMessage, PM_REMOVE)) return false;
  DispatchMessageA(&msg);
  return true;
}

}  // namespace panestest
