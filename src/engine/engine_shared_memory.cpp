#include "engine/engine_shared_memory.h"

#include <cstring>

bool EngineSharedMemory::Create() {
  Release();
  m_mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, kName);
  if (!m_mapping) return false;
  m_view = MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, kSize);
  if (!m_view) {
    CloseHandle(m_mapping);
    m_mapping = nullptr;
    return false;
  }
  std::memset(m_view, 0, kSize);
  std::memcpy(static_cast<char*>(m_view) + kNameOffset, kBanner, sizeof kBanner);
  return true;
}

void EngineSharedMemory::Release() {
  if (!m_mapping) return;
  if (m_view) UnmapViewOfFile(m_view);
  CloseHandle(m_mapping);
  m_view = nullptr;
  m_mapping = nullptr;
}
