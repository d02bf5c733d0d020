#include "engine/engine_link.h"

#include "engine/engine_codes.h"

namespace {
// Registered during static initialisation, before any window exists.
const UINT g_engineMessage = RegisterWindowMessageA(engine::kMessageName);

HWND HandleFromValue(LPARAM value) {
  // Window handles travel as 32-bit values and widen with sign extension.
  return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<std::int32_t>(value)));
}
}  // namespace

UINT EngineLink::Message() {
  return g_engineMessage;
}

bool EngineLink::IsEngineWindow(HWND window) {
  char name[sizeof kWindowClass + 1] = {};  // room for one more: a longer name does not match
  return window && GetClassNameA(window, name, sizeof name) > 0 && lstrcmpiA(name, kWindowClass) == 0;
}

bool EngineLink::KnowsEngineWindow() const {
  return m_engineWindow != HWND_BROADCAST;
}

void EngineLink::ForgetEngineWindow() {
  m_engineWindow = HWND_BROADCAST;
}

void EngineLink::Post(std::uint32_t code, std::int32_t value) const {
  PostMessageA(m_engineWindow, g_engineMessage, code, static_cast<LPARAM>(value));
}

void EngineLink::PostCharacter(unsigned char character) const {
  if (!engine::IsSendable(character)) return;
  Post(engine::kSendCharacter, engine::SendCharacterValue(character));
}

LRESULT EngineLink::OnEngineMessage(WPARAM code, LPARAM value, EngineEvents& events) {
  const auto handleValue = static_cast<std::int32_t>(reinterpret_cast<LONG_PTR>(m_mainWindow));
  const auto number = static_cast<std::int32_t>(value);
  switch (code) {
    case engine::kEngineWindow:
      // Anyone may post this: a foreign window would get the engine's posts and, at close, WM_CLOSE.
      if (!IsEngineWindow(HandleFromValue(value))) break;
      m_engineWindow = HandleFromValue(value);
      Post(engine::kAnswerHandle, handleValue);
      break;
    case engine::kRequestHandle:
      Post(engine::kAnswerHandle, handleValue);
      break;
    case engine::kReceivedCharacter:
      events.OnEngineCharacter(engine::ReceivedCharacter(number, events.UseSlashZero()));
      break;
    case engine::kTransmitState:
      if (engine::IsStateChange(number, events.TransmitState())) events.OnEngineTransmitState(number);
      break;
    case engine::kFrequency:
    case engine::kFrequencyAlt:
      if (auto text = engine::FrequencyText(number)) events.OnEngineFrequency(*text);
      break;
    default:
      break;
  }
  return 0;
}

void EngineLink::OnUserMessage(LPARAM value) const {
  Post(engine::kSendCharacter, static_cast<std::int32_t>(value));
}
