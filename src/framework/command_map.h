#pragma once

#include <windows.h>

#include <functional>
#include <map>

// The enable and check state of one command's menu item, filled in by its owner.
class CCmdUI {
 public:
  explicit CCmdUI(UINT id) : m_nID(id) {}
  void Enable(bool enabled = true) { m_enabled = enabled; }
  void SetCheck(int check = 1) { m_check = check; }

  UINT m_nID;
  bool m_enabled = true;
  int m_check = 0;
};

// Binds numeric command ids (menus, buttons, accelerators share one id space)
// to handlers, with an optional update handler for the menu item's state.
class CommandMap {
 public:
  using Handler = std::function<void()>;
  using Updater = std::function<void(CCmdUI&)>;

  void On(UINT id, Handler handler, Updater updater = {});

  // Runs the handler of `id`; false when there is none.
  bool Execute(UINT id) const;
  // Fills in `ui` for its id; false when the id has no handler here.
  bool Update(CCmdUI& ui) const;

 private:
  struct Entry {
    Handler handler;
    Updater updater;
  };
  std::map<UINT, Entry> m_entries;
};

// Anything that takes part in command routing.
class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;
  // With `ui` null: run the command. Otherwise: fill in its menu state.
  // Returns whether this target handles the id.
  virtual bool OnCmdMsg(UINT id, CCmdUI* ui);

 protected:
  CommandMap m_commands;
};
