#pragma once

#include <windows.h>

#include "framework/window.h"

class CDocument;
class CView;
struct CCreateContext;

// The top-level frame: menu, accelerators and icon from one resource id, a
// client made of views, command routing (active view, document, frame,
// application) with menu item updates. Frames delete themselves with their window.
class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  bool LoadFrame(UINT resourceId, DWORD style, CCreateContext* context);
  // Runs the views' initial updates and activates the frame.
  virtual void InitialUpdateFrame(int showCommand);
  virtual void ActivateFrame(int showCommand);
  virtual void RecalcLayout();
  // Called whenever the application's message queue runs empty.
  virtual void OnIdleUpdate() {}

  // Routes a command (ui null) or its menu update through the active view,
  // the document, this frame and the application. True when someone handles it.
  bool RouteCommand(UINT id, CCmdUI* ui);
  bool TranslateAccelerators(MSG& msg);
  bool PreTranslateMessage(MSG& msg) override { return TranslateAccelerators(msg); }

  CView* GetActiveView() const { return m_activeView; }
  void SetActiveView(CView* view) { m_activeView = view; }
  CDocument* GetActiveDocument() const { return m_document; }
  // The frame's own commands, which run whichever view is active; the room
  // that owns such a command adds it here when its view is set up.
  CommandMap& Commands() { return m_commands; }

 protected:
  // Builds the client area; the default makes one view from the context.
  virtual bool OnCreateClient(CCreateContext* context);
  // After the client exists; return false to fail the creation.
  virtual bool OnCreate() { return true; }
  virtual void OnClose();
  // Each visible view of the client, for the initial update.
  virtual void ForEachView(void (*action)(CView*));

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  void UpdateMenuPopup(HMENU popup);
  // The accelerator table's part of TranslateAccelerators.
  bool TranslateKey(MSG& msg);
  // The frame loses activation (or is about to be disabled): the view with
  // the focus remembers its focused control.
  void SaveFocus();
  // The frame gets the focus: back to the view that had it, else the active view.
  void RestoreFocus();

  HACCEL m_hAccel = nullptr;
  CDocument* m_document = nullptr;
  CView* m_activeView = nullptr;
  CCreateContext* m_createContext = nullptr;  // only during creation
  bool m_created = false;                     // owns itself from here on
  HWND m_focusView = nullptr;                 // the view that had the focus when the frame was left
  bool m_altChordTaken = false;               // an Alt accelerator ran: the Alt release must not arm the menu bar
};
