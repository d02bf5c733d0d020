#pragma once

#include <string>

// String values under HKEY_CURRENT_USER\Software\<company>\<application>\<section>.
class RegistryProfile {
 public:
  RegistryProfile() = default;
  RegistryProfile(std::string company, std::string application);

  bool IsSet() const { return !m_company.empty(); }
  std::string KeyPath(const std::string& section) const;
  std::string GetString(const std::string& section, const std::string& entry,
                        const std::string& defaultValue = std::string()) const;
  bool WriteString(const std::string& section, const std::string& entry, const std::string& value) const;

 private:
  std::string m_company;
  std::string m_application;
};
