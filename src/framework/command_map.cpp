#include "framework/command_map.h"

void CommandMap::On(UINT id, Handler handler, Updater updater) {
  m_entries[id] = Entry{std::move(handler), std::move(updater)};
}

bool CommandMap::Execute(UINT id) const {
  const auto it = m_entries.find(id);
  if (it == m_entries.end() || !it->second.handler) return false;
  it->second.handler();
  return true;
}

bool CommandMap::Update(CCmdUI& ui) const {
  const auto it = m_entries.find(ui.m_nID);
  if (it == m_entries.end()) return false;
  if (it->second.updater) it->second.updater(ui);
  return true;
}

bool CCmdTarget::OnCmdMsg(UINT id, CCmdUI* ui) {
  return ui ? m_commands.Update(*ui) : m_commands.Execute(id);
}
