#include "framework/registry_profile.h"

#include <windows.h>

#include <vector>

RegistryProfile::RegistryProfile(std::string company, std::string application)
    : m_company(std::move(company)), m_application(std::move(application)) {}

std::string RegistryProfile::KeyPath(const std::string& section) const {
  return "Software\\" + m_company + "\\" + m_application + "\\" + section;
}

std::string RegistryProfile::GetString(const std::string& section, const std::string& entry,
                                       const std::string& defaultValue) const {
  if (!IsSet()) return defaultValue;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return defaultValue;
  std::string result = defaultValue;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, entry.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    std::vector<char> value(size + 1, '\0');
    if (RegQueryValueExA(key, entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) ==
        ERROR_SUCCESS) {
      result.assign(value.data());  // stops at the first NUL
    }
  }
  RegCloseKey(key);
  return result;
}

bool RegistryProfile::WriteString(const std::string& section, const std::string& entry,
                                  const std::string& value) const {
  if (!IsSet()) return false;
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(section).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  const LONG status = RegSetValueExA(key, entry.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}
