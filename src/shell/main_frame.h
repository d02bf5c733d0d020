#pragma once

#include <string>

#include "engine/engine_link.h"
#include "engine/engine_process.h"
#include "engine/engine_shared_memory.h"
#include "framework/frame_wnd.h"
#include "framework/splitter_wnd.h"

class CTesselDoc;

// The main window: three rows (receive pane, transmit pane, console) and the
// engine's partner on the engine message.
class CMainFrame : public CFrameWnd, public EngineEvents {
 public:
  static constexpr char kTitleVersion[] = " 1.20 - - ";
  enum Row { kReceiveRow = 0, kTransmitRow = 1, kConsoleRow = 2, kRowCount = 3 };

  CMainFrame();

  // Posts an engine code to the engine window.
  void PostToEngine(std::uint32_t code, std::int32_t value) { m_engine.Post(code, value); }
  EngineLink& Engine() { return m_engine; }
  // "KORVEN 1.20 - - " and the operator's call sign.
  void UpdateTitle();
  CTesselDoc* Document() const;

  // EngineEvents
  void OnEngineCharacter(unsigned char character) override;
  void OnEngineTransmitState(int state) override;
  void OnEngineFrequency(const std::string& text) override;
  bool UseSlashZero() const override;

 protected:
  bool OnCreateClient(CCreateContext* context) override;
  bool OnCreate() override;
  void ActivateFrame(int showCommand) override;
  void RecalcLayout() override;
  void OnClose() override;
  void ForEachView(void (*action)(CView*)) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowEngine(const char* commandLine);

  EngineLink m_engine;
  EngineSharedMemory m_sharedMemory;
  EngineProcess m_engineProcess{m_engine, m_sharedMemory};
  CSplitterWnd m_splitter;
  bool m_activated = false;
};
