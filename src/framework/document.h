#pragma once

#include <cstdio>
#include <string>

#include "framework/command_map.h"

// A byte sink for a document's serialisation.
class CArchive {
 public:
  explicit CArchive(std::FILE* file) : m_file(file) {}
  bool IsStoring() const { return true; }
  void Write(const void* bytes, size_t count);
  bool Failed() const { return m_failed; }

 private:
  std::FILE* m_file;
  bool m_failed = false;
};

class CSingleDocTemplate;

// The program's one document. Saving goes through Serialize.
class CDocument : public CCmdTarget {
 public:
  ~CDocument() override = default;

  virtual bool OnNewDocument() { return true; }
  virtual void OnCloseDocument() {}
  virtual void Serialize(CArchive& archive) { (void)archive; }

  // Writes the document to `path`; false (with the file left as it was) on failure.
  bool OnSaveDocument(const std::string& path);
  // Save: to the current path, or asks for one first. Save As: always asks.
  bool DoFileSave();
  bool DoSave(bool askForName);

  const std::string& GetPathName() const { return m_pathName; }
  void SetTemplate(CSingleDocTemplate* docTemplate) { m_pTemplate = docTemplate; }

 protected:
  CSingleDocTemplate* m_pTemplate = nullptr;
  std::string m_pathName;
  std::string m_title = "Untitled";
};
