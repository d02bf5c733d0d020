#include "framework/doc_template.h"

#include "framework/app.h"
#include "framework/document.h"
#include "framework/frame_wnd.h"
#include "framework/resource_strings.h"

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument,
                                       std::function<CFrameWnd*()> newFrame, std::function<CView*()> newView)
    : m_resourceId(resourceId),
      m_newDocument(std::move(newDocument)),
      m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView)) {}

CSingleDocTemplate::~CSingleDocTemplate() = default;

std::string CSingleDocTemplate::GetDocString(DocStringIndex index) const {
  return ResStringPart(m_resourceId, index);
}

CDocument* CSingleDocTemplate::OpenNewDocument(int showCommand) {
  m_document.reset(m_newDocument());
  if (!m_document) return nullptr;
  m_document->SetTemplate(this);

  CCreateContext context;
  context.m_pCurrentDoc = m_document.get();
  context.m_newView = m_newView;
  CFrameWnd* frame = m_newFrame();  // the frame owns itself once its window exists
  if (!frame) return nullptr;
  if (!frame->LoadFrame(m_resourceId, WS_OVERLAPPEDWINDOW, &context)) {
    delete frame;
    return nullptr;
  }
  if (AfxGetApp() && !AfxGetApp()->m_pMainWnd) AfxGetApp()->m_pMainWnd = frame;
  if (!m_document->OnNewDocument()) {
    frame->DestroyWindow();
    return nullptr;
  }
  frame->InitialUpdateFrame(showCommand);
  return m_document.get();
}
