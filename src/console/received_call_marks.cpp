/*
 * Answers the receive pane's question about a call from the console's worked-before flag, and has
 * the pane mark again when that flag reports a change.
 */
#include "console/received_call_marks.h"

#include "console/tessel_view.h"
#include "console/worked_before_flag.h"
#include "document/tessel_doc.h"
#include "panes/receive_pane.h"

bool ReceivedCallMarks::MarksReady() const {
  return m_document.m_pConsole && m_document.m_pConsole->WorkedBefore().Ready();
}

call_marks::CallMark ReceivedCallMarks::MarkOf(std::string_view call) const {
  if (!m_document.m_pConsole) return call_marks::CallMark::kNone;
  const logbook::WorkedBeforeFlag flag = m_document.m_pConsole->WorkedBefore().LookUp(call);
  if (flag.dupe) return call_marks::CallMark::kDupe;
  // LookUp does not add the new-call text, which Refresh alone puts in, so such a call gives kNone
  // here.
  return flag.text.empty() ? call_marks::CallMark::kNone : call_marks::CallMark::kWorked;
}

void ConnectCallMarks(CTesselDoc& document) {
  if (!document.m_pConsole || !document.m_pRcvEdit) return;
  CTesselDoc* shared = &document;
  // The pane is looked up at each call, so a null one is skipped.
  document.m_pConsole->WorkedBefore().SetChanged([shared] {
    if (shared->m_pRcvEdit) shared->m_pRcvEdit->RemarkRecent();
  });
  document.m_pRcvEdit->SetCallMarkSource(std::make_unique<ReceivedCallMarks>(document));
}
