#pragma once

#include <windows.h>

#include <cstddef>

// The 20692-byte block named "MMTTY" that KORVEN creates for the engine on
// the paging file: zeros, with "KORVEN/MMTTY engine" at offset 4.
class EngineSharedMemory {
 public:
  static constexpr DWORD kSize = 20692;
  static constexpr std::size_t kNameOffset = 4;
  static constexpr char kName[] = "MMTTY";
  static constexpr char kBanner[] = "KORVEN/MMTTY engine";

  EngineSharedMemory() = default;
  ~EngineSharedMemory() { Release(); }
  EngineSharedMemory(const EngineSharedMemory&) = delete;
  EngineSharedMemory& operator=(const EngineSharedMemory&) = delete;

  // Creates (or opens, if it exists) and fills the block; false on failure.
  bool Create();
  void Release();
  bool IsCreated() const { return m_mapping != nullptr; }

 private:
  HANDLE m_mapping = nullptr;
  void* m_view = nullptr;
};
