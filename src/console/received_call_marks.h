#pragma once

#include <memory>
#include <string_view>

#include "panes/call_mark_source.h"

class CTesselDoc;

// The receive pane's call marks as the worked-before flag answers them: a
// dupe where the flag would show DUPE, worked where it would show "Worked".
// It reaches the flag through the document, so it never outlives the console.
class ReceivedCallMarks : public CallMarkSource {
 public:
  explicit ReceivedCallMarks(CTesselDoc& document) : m_document(document) {}
  bool MarksReady() const override;
  call_marks::CallMark MarkOf(std::string_view call) const override;

 private:
  CTesselDoc& m_document;
};

// Hands the receive pane its marks and has it mark again whenever the flag's
// answers may have changed.
void ConnectCallMarks(CTesselDoc& document);
