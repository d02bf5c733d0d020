#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class CDocument;
class CFrameWnd;
class CView;

// What a frame needs while it builds its client: the document and how to make views.
struct CCreateContext {
  CDocument* m_pCurrentDoc = nullptr;
  std::function<CView*()> m_newView;
};

// Ties the one document, its frame and its main view together (resource id
// for the menu, accelerators, icon and document string).
class CSingleDocTemplate {
 public:
  enum DocStringIndex { kWindowTitle = 0, kDocName, kFileNewName, kFilterName, kFilterExtension, kRegFileTypeId,
                        kRegFileTypeName };

  CSingleDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument,
                     std::function<CFrameWnd*()> newFrame, std::function<CView*()> newView);
  ~CSingleDocTemplate();

  // Creates the document and its frame, initialises the document, runs the
  // views' initial updates and activates the frame. Null on failure.
  CDocument* OpenNewDocument(int showCommand);
  CDocument* GetDocument() const { return m_document.get(); }
  std::string GetDocString(DocStringIndex index) const;
  UINT ResourceId() const { return m_resourceId; }

 private:
  UINT m_resourceId;
  std::function<CDocument*()> m_newDocument;
  std::function<CFrameWnd*()> m_newFrame;
  std::function<CView*()> m_newView;
  std::unique_ptr<CDocument> m_document;
};
